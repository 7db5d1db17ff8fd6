#include "VariableDialogsFixture.h"

#include "app/dataentry/ui/DlgVariableSelectNew.h"
#include "app/dataentry/ui/VariableDialogs.h"
#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/ListVariables.h"
#include "app/document/ui/VariableChooser.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

namespace {

// The window that owns a widget's window: its parent's window, else its transient parent's.
const QWidget *Owner(const QWidget *window)
{
    if (window->parentWidget())
        return window->parentWidget()->window();
    const QWindow *transient = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    for (QWidget *candidate : QApplication::topLevelWidgets())
        if (transient && candidate->windowHandle() == transient)
            return candidate;
    return nullptr;
}

} // namespace

// The pickers of a dialog's variable controls open in front of that dialog, not of the main
// window behind it: their owner chain leads to the dialog, and the dialog's to the main window.
TEST_F(VariableDialogsTest, APickerOfADialogsControlIsOwnedByThatDialog)
{
    QMainWindow frame;
    frame.show();
    const CVariableChooser::Function previous = CVariableChooser::Install(
        [&frame](const CVariableRequest &request) { return ChooseVariable(request, &frame); });

    QDialog wizard(&frame);
    auto *combo = new CComboVariables(&wizard);
    auto *list = new CListVariables(&wizard);
    auto *layout = new QVBoxLayout(&wizard);
    layout->addWidget(combo);
    layout->addWidget(list);
    combo->Init(&m_doc, kScore);
    const std::vector<int> columns;
    list->Init(&m_doc, &columns, 5, 3, 63);
    wizard.show();

    for (const auto &ask : std::initializer_list<std::function<void()>>{[combo] { emit combo->activated(1); },
                                                                        [list] { list->AddVariables(TRUE); }}) {
        QStringList chain;
        QTimer::singleShot(0, [&chain] {
            auto *picker = qobject_cast<CDlgVariableSelectNew *>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            for (const QWidget *window = picker; window; window = Owner(window))
                chain << QString::fromLatin1(window->metaObject()->className());
            picker->reject();
        });
        ask();
        EXPECT_EQ(chain.join(QStringLiteral(" > ")).toStdString(), "CDlgVariableSelectNew > QDialog > QMainWindow");
    }
    CVariableChooser::Install(previous);
}
