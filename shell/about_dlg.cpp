#include "shell/about_dlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace rpn::shell {
namespace {

// Places are given in dialog units, which scale with the dialog's font: a
// quarter of the average character width across, an eighth of its height down.
class DialogUnits {
  public:
    explicit DialogUnits(const QFontMetrics& metrics)
        : x_(metrics.averageCharWidth()), y_(metrics.height()) {}
    QRect Rect(int left, int top, int width, int height) const {
        return QRect(X(left), Y(top), X(width), Y(height));
    }
    int X(int units) const { return (units * x_ + 2) / 4; }
    int Y(int units) const { return (units * y_ + 4) / 8; }

  private:
    int x_;
    int y_;
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("About Zoq's RPN"));
    setModal(true);
    const DialogUnits du(fontMetrics());
    setFixedSize(du.X(153), du.Y(177));

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/135.png")));
    icon->setGeometry(du.Rect(11, 17, 20, 20));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Plain text: the title's characters are shown as they are.
    auto* title = new QLabel(QStringLiteral("Zoq's RPN Calculator Version 3.0 (Beta)"), this);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setGeometry(du.Rect(40, 10, 75, 20));

    auto* notice =
        new QLabel(QStringLiteral("Copyright (c) the Zoq's RPN authors. MIT licence."), this);
    notice->setTextFormat(Qt::PlainText);
    notice->setGeometry(du.Rect(37, 46, 83, 8));
    // One line: the text keeps its natural width when the font is wider.
    notice->adjustSize();
    notice->move(du.X(37), du.Y(46));

    auto* visit = new QLabel(QStringLiteral("Visit the sponsor:"), this);
    visit->setTextFormat(Qt::PlainText);
    visit->setGeometry(du.Rect(22, 68, 92, 11));

    addressField_ = new QLineEdit(this);
    addressField_->setObjectName(QStringLiteral("sponsorAddress"));
    addressField_->setReadOnly(true);
    addressField_->setFrame(true);
    addressField_->setFocusPolicy(Qt::StrongFocus);
    addressField_->setGeometry(du.Rect(19, 84, 107, 13));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(du.Rect(51, 150, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(addressField_, ok);
}

int CAboutDlg::DoModal() {
    OnInitDialog();
    return exec();
}

QWidget* CAboutDlg::GetDlgItem(int id) const {
    return id == kSponsorAddressId ? addressField_ : nullptr;
}

void CAboutDlg::OnInitDialog() {
    DoDataExchange();
    CenterWindow();
}

void CAboutDlg::DoDataExchange() {
    addressField_->setText(SponsorAddress);
    // A long address shows its beginning; the field scrolls to the rest.
    addressField_->setCursorPosition(0);
}

void CAboutDlg::CenterWindow() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner) {
        area = owner->frameGeometry();
    } else if (const QScreen* screen = this->screen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) move(area.center() - rect().center());
}

}  // namespace rpn::shell
