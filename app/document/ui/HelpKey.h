#pragma once

#include <QObject>

#include <functional>

class QWidget;

// F1 in any window of the program: while it lives it takes the key before the window's own
// widgets see it and hands over the window it was pressed in. The main window's own F1 is its
// Help Topics shortcut, which the key never reaches.
class CHelpKey : public QObject
{
public:
    using Handler = std::function<void(QWidget *window)>;

    explicit CHelpKey(Handler handler);
    ~CHelpKey() override;
    CHelpKey(const CHelpKey &) = delete;
    CHelpKey &operator=(const CHelpKey &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_handler;
};
