/*
 * Runs dialogs modally, or hands them to an installed function instead, and keeps a form's modal
 * result as a dynamic property of the form.
 */
#include "lib/widgets/ModalRun.h"

#include <QVariant>

namespace {

TModalAnswerer& answerer()
{
    static TModalAnswerer current;
    return current;
}

constexpr const char* kModalResultProperty = "zkxModalResult";

}  // namespace

void SetModalAnswerer(TModalAnswerer value)
{
    answerer() = std::move(value);
}

bool HasModalAnswerer()
{
    return static_cast<bool>(answerer());
}

int RunModal(QDialog& form)
{
    if (answerer()) {
        return answerer()(form);
    }
    if (form.parentWidget()) {
        form.setWindowModality(Qt::WindowModal);
    }
    return form.exec();
}

void SetFormModalResult(QWidget& form, int result)
{
    form.setProperty(kModalResultProperty, result);
}

int FormModalResult(const QWidget& form)
{
    // A form without a stored result yields an invalid variant, which converts to 0, that is
    // mrNone.
    return form.property(kModalResultProperty).toInt();
}
