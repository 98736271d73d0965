#pragma once

#include <QString>

// The title of every prompt and message of the program.
inline constexpr char kApplicationTitle[] = "Quendra";

// The modal prompts and messages the window needs; tests stand in scripted replies.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // The typed text, or the empty text on Cancel. A reply that cannot be taken as typed
    // throws a RuntimeError.
    virtual QString inputBox(const QString &prompt) = 0;
    // Shown as plain text and waited on.
    virtual void message(const QString &text) = 0;
};
