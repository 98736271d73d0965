#pragma once

#include "dialogs.h"

#include <QPointer>
#include <QWidget>

class QtDialogs : public Dialogs
{
public:
    // The prompt's box holds this many characters, Qt's default for a line edit.
    static constexpr int kBoxLength = 32767;
    // A reply that fills the box is refused: it may be the start of a longer paste.
    static constexpr int kLongestReply = kBoxLength - 1;

    // The window that the dialogs block and stand over.
    void setParentWindow(QWidget *window) { m_parent = window; }

    // Throws a RuntimeError for a reply longer than kLongestReply.
    QString inputBox(const QString &prompt) override;
    void message(const QString &text) override;

private:
    QPointer<QWidget> m_parent;
};
