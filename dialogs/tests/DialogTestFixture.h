#pragma once

// A fresh document with an empty undo history, a page view for the dialogs
// to repaint, and a modal answerer that hands each dialog to the test.

#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "tests/common/EditingFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

class DialogFixture : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        Preview = std::make_unique<TPreview>();
    }
    void TearDown() override
    {
        SetModalAnswerer(nullptr);
        Preview.reset();
        EditingFixture::TearDown();
    }

    // Each modal form goes to Answer, which leaves it with a result.
    static void Answer(std::function<void(QDialog& form)> answer)
    {
        SetModalAnswerer([answer](QDialog& form) {
            form.show();
            answer(form);
            const int result = form.result();
            form.hide();
            return result;
        });
    }

    static void Click(TCustomSpeedBtn* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The title and text of a message dialog form.
    static QString MessageText(const QWidget& form)
    {
        const QWidget* block = form.findChild<QWidget*>(QStringLiteral("TextBlock"));
        return form.windowTitle() + QLatin1Char('\n') + (block ? block->accessibleName() : QString());
    }

    std::unique_ptr<TPreview> Preview;
};
