#include "printman/SingleInstance.h"

#include <QDataStream>
#include <QLocalSocket>

#include <pwd.h>
#include <unistd.h>

CSingleInstance::CSingleInstance(QString key, QObject *parent) : QObject(parent), m_strKey(std::move(key))
{
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::ReadHandOver);
}

QString CSingleInstance::DefaultKey()
{
    const passwd *user = getpwuid(getuid());
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(getuid());
    return QStringLiteral("JOVPrintMan-") + name;
}

bool CSingleInstance::Claim(const QStringList &arguments, int timeoutMs)
{
    if (HandOver(arguments, timeoutMs))
        return false;
    // Nobody answers: a socket left by a crashed run goes first.
    QLocalServer::removeServer(m_strKey);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_strKey))
        return true;
    // Another start won the race meanwhile.
    return !HandOver(arguments, timeoutMs);
}

bool CSingleInstance::HandOver(const QStringList &arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_strKey);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << arguments;
    socket.write(block);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void CSingleInstance::ReadHandOver()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // Its own deletion stays connected when the reading is done.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { TakeArguments(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { TakeArguments(socket); });
        TakeArguments(socket);
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    }
}

void CSingleInstance::TakeArguments(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.startTransaction();
    QStringList arguments;
    in >> arguments;
    if (!in.commitTransaction())
        return;
    socket->disconnect(this);
    // Told once the socket's signal has returned: the receiver may open a dialog, whose event
    // loop lets the other side hang up and the socket be deleted meanwhile.
    QMetaObject::invokeMethod(
        this, [this, arguments] { emit activated(arguments); }, Qt::QueuedConnection);
}
