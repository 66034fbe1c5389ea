#pragma once
// The About box: the program's icon, name and version, a notice, and the
// sponsor's web address in a read-only field.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace rpn::shell {

// The web address the About box shows.
inline constexpr const char* kSponsorAddress = "https://zoqrpn.example.org";

class CAboutDlg final : public QDialog {
    Q_OBJECT
public:
    // The id of the address field.
    static constexpr int kSponsorAddressId = 1000;

    // `owner` (may be null) is the window the box is centred on.
    explicit CAboutDlg(QWidget* owner);

    // Runs the box modally until OK (or Escape) closes it; the result of exec().
    int DoModal();
    // The control with `id`; null for an id the box does not have.
    QWidget* GetDlgItem(int id) const;

    // Shown in the address field; empty until the caller sets it.
    QString SponsorAddress;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void DoDataExchange();
    void CenterWindow();

    QLineEdit* addressField_ = nullptr;
};

}  // namespace rpn::shell
