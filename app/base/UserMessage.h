#pragma once

#include <QString>

#include <functional>

// The few messages that logic code shows to the user go through one replaceable sink, so
// the logic needs no widgets: the user interface installs a sink that shows a message box.
// Without a sink the message goes to the error log.
using UserMessageSink = std::function<void(const QString &text)>;

// Installs the sink (an empty one restores the default) and gives back the previous one.
UserMessageSink SetUserMessageSink(UserMessageSink sink);

// Shows text with an OK button; sourceFile and line name the caller in the log.
void ShowUserMessage(const QString &text, const QString &sourceFile, int line);
