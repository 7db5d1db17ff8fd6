/*
 * Keeps the installed message sink in a function-local static, created on first use, and sends
 * texts to it or to the error log.
 */
#include "app/base/UserMessage.h"

#include "app/base/JOVApp.h"

#include <utility>

namespace {

UserMessageSink &Sink()
{
    static UserMessageSink sink;
    return sink;
}

} // namespace

UserMessageSink SetUserMessageSink(UserMessageSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

void ShowUserMessage(const QString &text, const QString &sourceFile, int line)
{
    if (Sink())
        Sink()(text);
    else
        CJOVApp::LogError(text, sourceFile, line);
}
