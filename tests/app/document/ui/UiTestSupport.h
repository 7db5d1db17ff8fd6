#pragma once

#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include <vector>

// Answers every message box while it lives and keeps what was asked.
class CMessageBoxRecorder
{
public:
    explicit CMessageBoxRecorder(CMessageBox::Result answer = CMessageBox::Result::Ok)
    {
        m_previous = CMessageBox::SetResponder([this, answer](const CMessageBox::Request &request) {
            m_requests.push_back(request);
            return answer;
        });
    }
    ~CMessageBoxRecorder() { CMessageBox::SetResponder(std::move(m_previous)); }
    CMessageBoxRecorder(const CMessageBoxRecorder &) = delete;
    CMessageBoxRecorder &operator=(const CMessageBoxRecorder &) = delete;

    const std::vector<CMessageBox::Request> &Requests() const { return m_requests; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto &request : m_requests)
            texts.append(request.text);
        return texts;
    }

private:
    CMessageBox::Responder m_previous;
    std::vector<CMessageBox::Request> m_requests;
};

// Points the program's settings at a scratch installation: the settings file in settingsDir,
// projects under baseDir (made here), the templates of the build's "Bin" folder.
inline bool UseScratchInstallation(const QString &settingsDir, const QString &baseDir)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    settings.clear();
    settings.setValue(QStringLiteral("Settings/Base Directory"), baseDir);
    settings.setValue(QStringLiteral("Settings/Bin Path"), QStringLiteral(JOV_BIN_DIR));
    return QDir().mkpath(baseDir);
}
