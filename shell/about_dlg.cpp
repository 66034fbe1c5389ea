#include "shell/about_dlg.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include "shell/icons.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

// QLineEdit's own room between its frame and its text, on each side.
constexpr int kLineEditTextMargin = 2;
constexpr int kCursorWidth = 1;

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
    setWindowTitle(QTr("About Zoq's RPN"));
    setModal(true);
    const DialogUnits du(fontMetrics());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    // The picture drawn for the desktop's scale.
    icon->setPixmap(AboutIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    // The picture is shown whole even where 20 dialog units are fewer pixels.
    const QRect iconPlace = du.Rect(11, 17, 20, 20);
    icon->setGeometry(QRect(iconPlace.topLeft(), iconPlace.size().expandedTo(icon->sizeHint())));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Plain text: the title's characters are shown as they are. The box runs
    // to the dialog's right margin so the title takes two lines in any font.
    auto* title = new QLabel(QTr("Zoq's RPN Calculator Version 3.0 (Beta)"), this);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setGeometry(du.Rect(40, 10, 153 - 40 - 7, 20));

    // One line across the dialog's width, centred under the icon and title;
    // the release is the one `rpn --version` names.
    auto* notice =
        new QLabel(QTr("rpn %1 \u00b7 MIT licence").arg(QStringLiteral(RPN_VERSION)), this);
    notice->setTextFormat(Qt::PlainText);
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    notice->setGeometry(du.Rect(7, 46, 153 - 2 * 7, 8));

    auto* visit = new QLabel(QTr("Visit the sponsor:"), this);
    visit->setTextFormat(Qt::PlainText);
    // As long as its text, which a translation may make longer.
    QRect visitPlace = du.Rect(22, 68, 92, 11);
    visitPlace.setWidth(std::max(visitPlace.width(), visit->sizeHint().width()));
    visit->setGeometry(visitPlace);

    addressField_ = new QLineEdit(this);
    addressField_->setObjectName(QStringLiteral("sponsorAddress"));
    addressField_->setReadOnly(true);
    addressField_->setFrame(true);
    addressField_->setFocusPolicy(Qt::StrongFocus);
    addressField_->setGeometry(du.Rect(19, 84, 107, 13));

    // The OK button stands where the handheld's caption had it no room: right
    // under the address, the box ending a margin below it.
    // The box widens, its lines centred in it, where a translation's text
    // needs more than the usual width.
    const int boxWidth = std::max(
        {du.X(153), visitPlace.right() + 1 + du.X(7), notice->sizeHint().width() + 2 * du.X(7),
         title->geometry().left() + title->fontMetrics().horizontalAdvance(title->text()) / 2 +
             du.X(7)});
    const int widened = (boxWidth - du.X(153)) / 2;
    if (widened > 0) {
        for (QLabel* label : {title, visit}) label->move(label->pos() + QPoint(widened, 0));
        icon->move(icon->pos() + QPoint(widened, 0));
        notice->setGeometry(du.X(7), notice->y(), boxWidth - 2 * du.X(7), notice->height());
    }

    auto* ok = new QPushButton(QTr("OK"), this);
    ok->setDefault(true);
    QRect okPlace = du.Rect(51, 84 + 13 + 9, 50, 14);
    if (ok->sizeHint().width() > okPlace.width() || widened > 0) {
        okPlace.setWidth(std::max(okPlace.width(), ok->sizeHint().width()));
        okPlace.moveLeft((boxWidth - okPlace.width()) / 2);
    }
    ok->setGeometry(okPlace);
    setFixedSize(boxWidth, du.Y(84 + 13 + 9 + 14 + 7));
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
    // The field widens, centred, up to the dialog's margins to show the whole
    // address; a longer one shows its beginning and scrolls to the rest.
    const DialogUnits du(fontMetrics());
    QStyleOptionFrame option;
    option.initFrom(addressField_);
    const int text = addressField_->fontMetrics().horizontalAdvance(SponsorAddress);
    const QSize needed = addressField_->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(text + 2 * kLineEditTextMargin + kCursorWidth, 0),
        addressField_);
    const int width = std::clamp(needed.width(), du.X(107), this->width() - 2 * du.X(7));
    QRect place = addressField_->geometry();
    place.setLeft((this->width() - width) / 2);
    place.setWidth(width);
    addressField_->setGeometry(place);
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
    if (!area.isValid()) return;
    // Window frames are known only once the box is shown; until then the
    // frame is the box itself.
    QRect box = frameGeometry();
    box.moveCenter(area.center());
    move(box.topLeft());
}

void CAboutDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterWindow();
}

}  // namespace rpn::shell
