#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QSlider;

// Edits the minimum sample size ("Record Cutoff") with a slider and an edit. The caller puts
// the current value in m_nValue and reads it back after OK.
class CDlgMinimumSampleSize : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMinimum = 1;
    static constexpr int kMaximum = 15;
    // While typing, the slider follows only values from this one up.
    static constexpr int kLiveMinimum = 5;

    explicit CDlgMinimumSampleSize(QWidget *parent = nullptr);

    void OnInitDialog();
    void OnSliderMoved(int position);
    void OnEditChanged(const QString &text);
    // Reads the edit with the range check; FALSE (after the message) when it does not pass.
    bool OnEditKillFocus();
    void accept() override;

    int m_nValue = 0;

    QLineEdit *Edit() const { return m_pEdit; }
    QSlider *Slider() const { return m_pSlider; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ReadEdit();

    QLabel *m_pLabel;
    QLineEdit *m_pEdit;
    QSlider *m_pSlider;
    bool m_bInitialised = false;
    bool m_bChecking = false;
};
