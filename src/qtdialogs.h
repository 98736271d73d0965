#pragma once

#include "dialogs.h"

#include <QPointer>
#include <QWidget>

class QtDialogs : public Dialogs
{
public:
    // The window that the dialogs block and stand over.
    void setParentWindow(QWidget *window) { m_parent = window; }

    QString inputBox(const QString &prompt) override;
    void message(const QString &text) override;

private:
    QPointer<QWidget> m_parent;
};
