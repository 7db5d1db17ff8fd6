#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;

// The one way the program shows its fixed texts to the user: a text, a set of buttons and an
// icon, answered with the button that was pressed. The caption is always "JOV".
class CMessageBox
{
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Question, Exclamation, Stop };
    enum class Result { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    struct Request
    {
        QString text;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Result defaultButton = Result::Ok;
        // Empty: Caption().
        QString caption;
    };

    // Answers a box instead of the user; tests install one so that no box waits for input.
    using Responder = std::function<Result(const Request &)>;

    // Installs the responder (an empty one restores the real box) and gives back the previous.
    static Responder SetResponder(Responder responder);

    // Shows the box modally (or asks the responder) and returns the button pressed. Escape and
    // the close box answer Cancel where there is a Cancel button, else No, else OK.
    static Result Show(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                       QWidget *parent = nullptr);
    static Result Show(const Request &request, QWidget *parent = nullptr);

    // The caption of every box.
    static QString Caption() { return QStringLiteral("JOV"); }

    // The button a box gives when it is dismissed without a choice.
    static Result EscapeResult(Buttons buttons);
};

// A text the user typed, and what the message calls it ("group name").
struct CTypedText
{
    QString text;
    QString what;
};

// True when no text holds a control character; otherwise the user is told about the first
// that does (texts that reach SQL or a stored file must not carry one) and false comes back.
bool CheckTypedTexts(std::initializer_list<CTypedText> texts, QWidget *parent = nullptr);
