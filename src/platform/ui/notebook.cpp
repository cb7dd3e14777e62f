#include "platform/ui/notebook.h"

#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"

#include <QColor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

// Tabs that leave the page before the user's click or Alt letter turns it.
class Tabs : public QTabBar {
public:
    explicit Tabs(Notebook* book) : QTabBar(book), book_(book) {}

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            const QKeySequence& key = static_cast<QShortcutEvent*>(e)->key();
            for (int i = 0; i < count(); ++i)
                if (i != currentIndex() && isTabEnabled(i) && QKeySequence::mnemonic(tabText(i)) == key &&
                    !book_->LeavePage())
                    return true;
        }
        return QTabBar::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const int i = tabAt(e->position().toPoint());
        refusedPress_ = e->button() == Qt::LeftButton && i >= 0 && i != currentIndex() && isTabEnabled(i) &&
                        !book_->LeavePage();
        if (!refusedPress_) QTabBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The release hides every tip: the field's shows again.
        if (std::exchange(refusedPress_, false)) RemindRefusedEntry(window()->focusWidget());
        else QTabBar::mouseReleaseEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        if (!book_->LeavePage()) return;
        QTabBar::wheelEvent(e);
    }

private:
    Notebook* book_;
    bool refusedPress_ = false;
};

} // namespace

Notebook::Notebook(QWidget* parent) : QTabWidget(parent)
{
    // Connected before the notebook's own turn of its stack of pages, which
    // would move the focus into the page shown.
    auto* tabs = new Tabs(this);
    connect(tabs, &QTabBar::currentChanged, this, [this] { focusOffPageLeft(); });
    setTabBar(tabs);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (building_ || index < 0) return;
        bool user = !byCode_;
        emit PageChanged(index);
        if (user) emit Clicked();
    });
}

QWidget* Notebook::AddPage(const QString& caption)
{
    auto* page = new QWidget(this);
    building_ = true;
    addTab(page, caption);
    building_ = false;
    applyStyle();
    return page;
}

void Notebook::focusOffPageLeft()
{
    LeavePage();   // the stack has not turned yet
}

bool Notebook::LeavePage()
{
    QWidget* page = currentWidget();
    QWidget* left = window()->focusWidget();
    if (!page || !left || !page->isAncestorOf(left)) return true;
    Form* form = Form::Of(this);
    if (!form) {
        tabBar()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // A control that refuses the move keeps the focus, and its page; one
    // whose exit handler moves on to another control lets the page turn.
    QWidget* control = form->ActiveControl();
    form->SetFocus(tabBar());
    return form->ActiveControl() != control;
}

void Notebook::keyPressEvent(QKeyEvent* e)
{
    const bool turns = (e->modifiers() & Qt::ControlModifier) &&
                       (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_PageUp ||
                        e->key() == Qt::Key_PageDown);
    if (turns && !LeavePage()) return;
    QTabWidget::keyPressEvent(e);
}

void Notebook::SetPageIndex(int index)
{
    if (index == currentIndex() || index < 0 || index >= count()) return;
    bool was = byCode_;
    byCode_ = true;
    setCurrentIndex(index);
    byCode_ = was;
}

void Notebook::SetActiveTabStyle(const QString& family, int pointSize, const QColor& colour, int tabHeight)
{
    family_ = family;
    pointSize_ = pointSize;
    colour_ = colour.name();
    tabHeight_ = tabHeight;
    applyStyle();
}

void Notebook::applyStyle()
{
    if (family_.isEmpty()) return;
    // Every tab is as wide as the widest caption in the active look, so that
    // turning the page does not make the tabs jump or scroll.
    QFont active(family_, pointSize_, QFont::Bold);
    QFontMetrics fm(active);
    int width = 0;
    for (int i = 0; i < count(); ++i) {
        QString t = tabText(i);
        t.remove(u'&');
        width = std::max(width, fm.horizontalAdvance(t) + 20);
    }
    // Tabs on a side run down it: the tab height is then their width across.
    const bool side = tabPosition() == QTabWidget::East || tabPosition() == QTabWidget::West;
    const QString size = side ? QStringLiteral("width: %1px; min-height: %2px; padding: 4px 0;")
                              : QStringLiteral("height: %1px; min-width: %2px; padding: 0 4px;");
    const QString sheet = QStringLiteral("QTabBar::tab { ") + size +
                          QStringLiteral(" } QTabBar::tab:selected { font-family: \"%3\"; font-size: %4pt;"
                                         " font-weight: bold; color: %5; }");
    tabBar()->setStyleSheet(sheet.arg(tabHeight_).arg(width).arg(family_).arg(pointSize_).arg(colour_));
}

} // namespace ui

#include "moc_notebook.cpp"
