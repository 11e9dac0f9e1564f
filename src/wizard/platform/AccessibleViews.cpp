#include "wizard/platform/AccessibleViews.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>

namespace mw {

namespace {

// The widget's property that names the view it takes.
const char* const KindProperty = "mwAccessibleKind";
const char* const FileLabelProperty = "mwAccessibleFileLabel";

QString Kind(QObject* object) {
    return object->property(KindProperty).toString();
}

// A picture button that stays pressed is one choice of several: a radio button with its state.
class TChoiceButtonView : public QAccessibleWidget {
  public:
    explicit TChoiceButtonView(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {}
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Button()->text().remove(QRegularExpression("&(?!&)"));
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && Button()->isEnabled()) Button()->click();
    }
};

// Qt reads a combo box on Linux by its current item alone; one given a name is read by it, with
// the item as its value.
class TNamedComboView : public QAccessibleWidget {
  public:
    explicit TNamedComboView(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return Combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Combo()->view() ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && Combo()->view() && child->object() == Combo()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view() && Combo()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) Combo()->showPopup();
    }
};

// A label holding one link: read as a link; its action follows it as a click would.
class TLinkView : public QAccessibleWidget {
  public:
    explicit TLinkView(QLabel* l) : QAccessibleWidget(l, QAccessible::Link) {}
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        static const QRegularExpression href("href=\"([^\"]*)\"");
        const QRegularExpressionMatch m = href.match(Label()->text());
        if (name == pressAction() && m.hasMatch()) emit Label()->linkActivated(m.captured(1));
    }
};

// A progress bar: its value, and the file it measures as its name.
class TProgressView : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TProgressView(QProgressBar* b) : QAccessibleWidget(b, QAccessible::ProgressBar) {}
    QProgressBar* Bar() const { return static_cast<QProgressBar*>(widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        auto* file = qobject_cast<QLabel*>(Bar()->property(FileLabelProperty).value<QObject*>());
        if (t == QAccessible::Name && file) return file->text();
        if (t == QAccessible::Value) return QString::number(Bar()->value()) + "%";
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return Bar()->value(); }
    void setCurrentValue(const QVariant&) override {} // read only
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return 0; }
};

QAccessibleInterface* ViewFactory(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QString kind = Kind(object);
    if (kind == "frame") return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (kind == "link") return new TLinkView(static_cast<QLabel*>(object));
    if (kind == "progress") return new TProgressView(static_cast<QProgressBar*>(object));
    if (key == "mw::TPictureButton" && static_cast<QAbstractButton*>(object)->isCheckable())
        return new TChoiceButtonView(static_cast<QAbstractButton*>(object));
    if (key == "QComboBox" && !static_cast<QWidget*>(object)->accessibleName().isEmpty())
        return new TNamedComboView(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleViews() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ViewFactory);
}

void MarkAccessibleFrame(QWidget* window) {
    window->setProperty(KindProperty, "frame");
}

void MarkAccessibleLink(QLabel* label) {
    label->setProperty(KindProperty, "link");
}

void MarkAccessibleProgress(QProgressBar* bar, QLabel* currentFile) {
    bar->setProperty(FileLabelProperty, QVariant::fromValue<QObject*>(currentFile));
    bar->setProperty(KindProperty, "progress");
}

} // namespace mw
