#pragma once

#include <QString>

// SetupCheck: the installer's message that the data-access components cannot be installed on
// this machine. No program of the system loads it; the installer calls DisplayError.

#if defined(SETUPCHECK_STATIC)
#define SETUPCHECK_EXPORT
#else
#define SETUPCHECK_EXPORT __attribute__((visibility("default")))
#endif

// The installer's code for an action that failed while it ran.
inline constexpr unsigned int kInstallActionFailed = 1627;

// Shows the message in a box captioned "MDAC 2.7" and waits until it is closed; the
// installer's handle is not used. Always returns kInstallActionFailed.
extern "C" SETUPCHECK_EXPORT unsigned int DisplayError(unsigned long hInstall);

// The message, line-feed separated.
SETUPCHECK_EXPORT QString SetupCheckMessage();
