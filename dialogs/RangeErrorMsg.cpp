/*
 * Builds an information message about a value out of range, centred on the active window. The two
 * bounds stay in the text as %s placeholders, lower one first, and showing it is left to the
 * caller.
 */
#include "dialogs/RangeErrorMsg.h"

#include "lib/widgets/ExtDlg.h"

TExtDialog* NewRangeErrorMsg(QWidget* owner, TRangeErrorText text)
{
    auto* msg = new TExtDialog(owner);
    msg->setObjectName(QStringLiteral("MsgRangeError"));
    msg->Title = QStringLiteral("Fehlerhafter Wert!");
    msg->Info = {text == TRangeErrorText::Eingegeben ? QStringLiteral("Der eingegeben Wert muss")
                                                     : QStringLiteral("Der eingegebene Wert muss"),
                 QStringLiteral("zwischen %s und %s liegen!")};
    msg->DialogType = mtInformation;
    msg->Position = poActiveCenter;
    return msg;
}
