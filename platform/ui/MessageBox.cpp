#include "platform/ui/MessageBox.h"

#include "platform/base/Text.h"

#include <QMessageBox>

#include <utility>

namespace {

CMessageBox::Responder &CurrentResponder()
{
    static CMessageBox::Responder responder;
    return responder;
}

QMessageBox::StandardButtons ToStandard(CMessageBox::Buttons buttons)
{
    switch (buttons) {
    case CMessageBox::Buttons::Ok: return QMessageBox::Ok;
    case CMessageBox::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case CMessageBox::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case CMessageBox::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ToStandard(CMessageBox::Result result)
{
    switch (result) {
    case CMessageBox::Result::Ok: return QMessageBox::Ok;
    case CMessageBox::Result::Cancel: return QMessageBox::Cancel;
    case CMessageBox::Result::Yes: return QMessageBox::Yes;
    case CMessageBox::Result::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToStandard(CMessageBox::Icon icon)
{
    switch (icon) {
    case CMessageBox::Icon::None: return QMessageBox::NoIcon;
    case CMessageBox::Icon::Information: return QMessageBox::Information;
    case CMessageBox::Icon::Question: return QMessageBox::Question;
    case CMessageBox::Icon::Exclamation: return QMessageBox::Warning;
    case CMessageBox::Icon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

CMessageBox::Result FromStandard(int button, CMessageBox::Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return CMessageBox::Result::Ok;
    case QMessageBox::Cancel: return CMessageBox::Result::Cancel;
    case QMessageBox::Yes: return CMessageBox::Result::Yes;
    case QMessageBox::No: return CMessageBox::Result::No;
    default: return CMessageBox::EscapeResult(buttons);
    }
}

bool HasButton(CMessageBox::Buttons buttons, CMessageBox::Result result)
{
    return ToStandard(buttons).testFlag(ToStandard(result));
}

} // namespace

CMessageBox::Responder CMessageBox::SetResponder(Responder responder)
{
    return std::exchange(CurrentResponder(), std::move(responder));
}

CMessageBox::Result CMessageBox::EscapeResult(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Result::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Result::Cancel;
    case Buttons::YesNo: return Result::No;
    }
    return Result::Ok;
}

CMessageBox::Result CMessageBox::Show(const QString &text, Buttons buttons, Icon icon, QWidget *parent)
{
    Request request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Result::Yes : Result::Ok;
    return Show(request, parent);
}

CMessageBox::Result CMessageBox::Show(const Request &request, QWidget *parent)
{
    if (const Responder &responder = CurrentResponder()) {
        const Result result = responder(request);
        // A responder may only press a button the box has.
        return HasButton(request.buttons, result) ? result : EscapeResult(request.buttons);
    }

    QMessageBox box(ToStandard(request.icon), request.caption.isEmpty() ? Caption() : request.caption, request.text, ToStandard(request.buttons), parent);
    if (HasButton(request.buttons, request.defaultButton))
        box.setDefaultButton(ToStandard(request.defaultButton));
    return FromStandard(box.exec(), request.buttons);
}

bool CheckTypedTexts(std::initializer_list<CTypedText> texts, QWidget *parent)
{
    for (const CTypedText &typed : texts) {
        if (HasControlCharacter(typed.text)) {
            CMessageBox::Show(ControlCharacterMessage(typed.what), CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop,
                              parent);
            return false;
        }
    }
    return true;
}
