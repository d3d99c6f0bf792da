#pragma once
// The YES/NO box about requests not yet sent.  Its answer is left in
// SendRequestsAnswer: true for YES, false for the other button and when the
// box is closed without a click (then no request is sent).
//
// Openers create it, may change the text of lblMessage, the caption of
// cmdOption_1 and the position of Image1, show it modally and read the
// answer; every showing starts from the design texts.

#include <QDialog>

class QLabel;
class QPushButton;

namespace core {

class frmMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent = nullptr);

    // The design text of lblMessage: three lines made by runs of blanks.
    static QString designMessage();

    QLabel* Image1;
    QLabel* lblMessage;
    QPushButton* cmdOption_0; // "YES"
    QPushButton* cmdOption_1; // "NO"

    // A click on cmdOption(index): sets the answer and unloads the box.
    void cmdOption_Click(int index);

public slots:
    // The close button and Esc: answered as NO.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fitMessageFont();
    bool m_answered = false;
};

} // namespace core
