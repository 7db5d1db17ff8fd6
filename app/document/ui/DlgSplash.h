#pragma once

#include <QWidget>

// The start-up picture, shown while the program starts and the first project opens.
class CDlgSplash : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgSplash(bool large);

    // Screens wider than 800 pixels get the large picture.
    static bool UseLarge(int screenWidth) { return screenWidth > 800; }

    bool IsLarge() const { return m_bLarge; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bLarge;
};
