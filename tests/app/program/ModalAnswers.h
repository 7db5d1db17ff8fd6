#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>

// Answers the modal dialogs the program opens with exec(), as a user would: while it lives,
// it looks for the active modal dialog and hands it to the answer given for its class. A dialog
// without an answer is kept in Unanswered() and rejected, so that a test never hangs on it.
class CModalAnswers
{
public:
    using Answer = std::function<void(QDialog &)>;

    CModalAnswers()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    // The answer sets the dialog's controls and closes it (accept(), a button's click()). An
    // empty answer leaves the dialog alone (a progress window that closes by itself).
    void Set(const char *className, Answer answer) { m_answers[QString::fromLatin1(className)] = std::move(answer); }

    // Forgets every answer: from then on each dialog is rejected, or given to the fallback.
    void Clear() { m_answers.clear(); }
    // The answer for the dialogs of every class without one of its own.
    void SetFallback(Answer answer) { m_fallback = std::move(answer); }

    const QStringList &Shown() const { return m_shown; }
    const QStringList &Unanswered() const { return m_unanswered; }

private:
    void Poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property(kAnswering).toBool())
            return;
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        auto found = m_answers.find(name);
        if (found == m_answers.end() && m_fallback)
            found = m_answers.emplace(name, m_fallback).first;
        if (found != m_answers.end() && !found->second)
            return;
        // Still open a while after its answer ended: the dialog refused it.
        if (dialog == m_pLast) {
            if (++m_nWaits == 50)
                Refuse(*dialog, name + QStringLiteral(" refused its answer"));
            return;
        }
        // Shown again (Back, or after a dialog of its answer), the dialog is answered again.
        m_pLast = dialog;
        m_nWaits = 0;
        m_shown << name;
        const int times = dialog->property(kTimes).toInt() + 1;
        dialog->setProperty(kTimes, times);
        if (found == m_answers.end()) {
            QStringList texts;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            Refuse(*dialog, name + QStringLiteral(" \"") + dialog->windowTitle() + QStringLiteral("\": ") +
                                texts.join(QStringLiteral(" | ")));
        } else if (times > 5) {
            Refuse(*dialog, name + QStringLiteral(" refused its answer"));
        } else {
            // Answered from a timer of its own, so that the dialogs its answer opens are answered too.
            dialog->setProperty(kAnswering, true);
            QPointer<QDialog> answered(dialog);
            QTimer::singleShot(0, dialog, [answer = found->second, answered] {
                answer(*answered);
                if (answered)
                    answered->setProperty(kAnswering, false);
            });
        }
    }

    void Refuse(QDialog &dialog, const QString &what)
    {
        m_unanswered << what;
        dialog.reject();
    }

    static constexpr const char *kAnswering = "answering";
    static constexpr const char *kTimes = "answered";

    QTimer m_timer;
    QPointer<QDialog> m_pLast;
    int m_nWaits = 0;
    std::map<QString, Answer> m_answers;
    Answer m_fallback;
    QStringList m_shown;
    QStringList m_unanswered;
};
