#pragma once

#include "dialogs.h"

#include <QStringList>

// Gives scripted replies instead of blocking in a modal dialog, and keeps what was shown.
class FakeDialogs : public Dialogs
{
public:
    QStringList replies;
    QStringList prompts;
    QStringList messages;

    QString inputBox(const QString &prompt) override
    {
        prompts << prompt;
        return replies.isEmpty() ? QString() : replies.takeFirst();
    }

    void message(const QString &text) override { messages << text; }
};
