#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// One running print manager per user: the first start listens on a local socket named after
// the program and the user; a later start hands its arguments over that socket and ends.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit CSingleInstance(QString key, QObject *parent = nullptr);

    // "JOVPrintMan-" and the login name.
    static QString DefaultKey();

    // TRUE when this process is now the running instance; FALSE when another one took the
    // arguments (this process should end).
    bool Claim(const QStringList &arguments, int timeoutMs = 2000);

signals:
    // A later start handed these arguments over.
    void activated(const QStringList &arguments);

private:
    bool HandOver(const QStringList &arguments, int timeoutMs);
    void ReadHandOver();
    // The arguments, once the socket holds them whole.
    void TakeArguments(QLocalSocket *socket);

    QString m_strKey;
    QLocalServer m_server;
};
