#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QMessageBox;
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

    // The box Show runs, not yet shown. Long words of the text (paths, file names) may break
    // anywhere, so that the box wraps them at its edge instead of growing past the screen.
    static std::unique_ptr<QMessageBox> MakeBox(const Request &request, QWidget *parent = nullptr);
    // The text as the box shows it: a break opportunity after separators and within long words.
    static QString WrappableText(const QString &text);
};

// A text the user typed, what the message calls it ("group name"), and the most characters the
// place that keeps it holds (0: no limit of its own).
struct CTypedText
{
    QString text;
    QString what;
    int maxLength = 0;
};

// True when every text can be stored as typed (CheckStorableText: no control character, no half
// of a character) and none is longer than its limit; otherwise the user is told about the first
// that fails (texts that reach SQL or a stored file must not carry one, and a column or file
// cuts what it cannot hold) and false comes back.
bool CheckTypedTexts(std::initializer_list<CTypedText> texts, QWidget *parent = nullptr);
bool CheckTypedTexts(const std::vector<CTypedText> &texts, QWidget *parent = nullptr);
// The length check alone, for texts that may hold line breaks (a description, a narrative).
bool CheckTypedLength(const CTypedText &typed, QWidget *parent = nullptr);
