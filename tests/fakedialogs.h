#pragma once

#include "dialogs.h"
#include "runtimeerror.h"

#include <QStringList>

// Gives scripted replies instead of blocking in a modal dialog, and keeps what was shown.
class FakeDialogs : public Dialogs
{
public:
    QStringList replies;
    QStringList prompts;
    QStringList messages;

    // A reply the prompt itself refuses, as the real one refuses a paste too long for its box.
    static QString refused() { return QStringLiteral("<refused by the prompt>"); }

    QString inputBox(const QString &prompt) override
    {
        prompts << prompt;
        const QString reply = replies.isEmpty() ? QString() : replies.takeFirst();
        if (reply == refused())
            throw RuntimeError(RuntimeError::Kind::TooLong, QStringLiteral("het antwoord is te lang"));
        return reply;
    }

    void message(const QString &text) override { messages << text; }
};
