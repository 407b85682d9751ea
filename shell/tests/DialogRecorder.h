#pragma once

// Answers the program's modal forms in tests: records each form that is
// shown (its name, caption and, for message dialogs, the text) and answers it
// with the next scripted reaction, or with a click on its first button.

#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

struct TShownForm {
    QString Name;
    QString Title;
    QString Text;  // the text block of a message dialog
};

class TDialogRecorder {
public:
    using TReaction = std::function<int(QDialog& form)>;

    TDialogRecorder()
    {
        SetModalAnswerer([this](QDialog& form) { return Answer(form); });
    }
    ~TDialogRecorder() { SetModalAnswerer(nullptr); }
    TDialogRecorder(const TDialogRecorder&) = delete;
    TDialogRecorder& operator=(const TDialogRecorder&) = delete;

    // The next form shown is answered by Reaction.
    void Then(TReaction reaction) { FReactions.push_back(std::move(reaction)); }
    // The next form is answered by clicking its button Name ("Btn2", "BtnOK").
    void ThenClick(const QString& name)
    {
        Then([name](QDialog& form) { return Click(form, name); });
    }

    const std::vector<TShownForm>& Shown() const { return FShown; }
    int Count() const { return static_cast<int>(FShown.size()); }
    QStringList Titles() const
    {
        QStringList titles;
        for (const TShownForm& form : FShown) {
            titles.append(form.Title);
        }
        return titles;
    }

    static int Click(QDialog& form, const QString& name)
    {
        auto* button = form.findChild<QAbstractButton*>(name);
        if (!button) {
            ADD_FAILURE() << "no button " << name.toStdString() << " on " << form.objectName().toStdString();
            return mrCancel;
        }
        button->click();
        return form.result();
    }
    static void SetChecked(QDialog& form, bool checked)
    {
        form.findChild<QCheckBox*>(QStringLiteral("CheckBox"))->setChecked(checked);
    }

private:
    int Answer(QDialog& form)
    {
        TShownForm shown{form.objectName(), form.windowTitle(), QString()};
        if (const QWidget* text = form.findChild<QWidget*>(QStringLiteral("TextBlock"))) {
            shown.Text = text->accessibleName();
        }
        FShown.push_back(shown);
        if (FReactions.empty()) {
            return Click(form, form.findChild<QWidget*>(QStringLiteral("Btn1")) ? QStringLiteral("Btn1")
                                                                                : QStringLiteral("BtnOK"));
        }
        TReaction reaction = std::move(FReactions.front());
        FReactions.pop_front();
        return reaction(form);
    }

    std::deque<TReaction> FReactions;
    std::vector<TShownForm> FShown;
};
