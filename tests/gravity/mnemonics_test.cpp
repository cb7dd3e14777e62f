// Every window of both programs gives each Alt key one meaning: no two
// controls that can be on the screen together (the same notebook page, or
// outside the notebook, the tabs and the menu bar included) underline the
// same letter. Qt only moves the focus between controls that share one, so
// a shared key never presses the button nor turns the page.
#include "gravity_window.h"

#include "designer/about_box.h"
#include "dialogs/calculators/air_vacuum_calculator.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/calculators/entrance_condition_dialog.h"
#include "dialogs/calculators/gated_pipe_calculator.h"
#include "dialogs/calculators/manifold_calculator.h"
#include "dialogs/calculators/stock_water_calculator.h"
#include "dialogs/editors/local_defaults_editor.h"
#include "dialogs/editors/minor_loss_editor.h"
#include "dialogs/editors/password_dialog.h"
#include "dialogs/editors/pipe_data_editor.h"
#include "dialogs/editors/pipe_filter_dialogs.h"
#include "dialogs/editors/pipe_type_editor.h"
#include "dialogs/editors/pipe_weight_calculator.h"
#include "dialogs/editors/system_defaults_editor.h"
#include "dialogs/editors/unit_cost_editor.h"
#include "dialogs/jobs/job_list_dialog.h"
#include "dialogs/jobs/remove_job_dialog.h"
#include "dialogs/jobs/save_job_dialog.h"
#include "dialogs/jobs/save_tool_job_dialog.h"
#include "dialogs/line_ends/gated_pipe_dialog.h"
#include "dialogs/line_ends/manifold_end_dialog.h"
#include "dialogs/line_ends/quick_manifold_entry_dialog.h"
#include "dialogs/profile/contraction_enlargement_dialog.h"
#include "dialogs/profile/depth_dialog.h"
#include "dialogs/profile/invert_dialog.h"
#include "dialogs/profile/minor_loss_dialog.h"
#include "dialogs/profile/node_data_dialog.h"
#include "dialogs/profile/outlet_pressure_dialog.h"
#include "dialogs/profile/pipe_selection_dialog.h"
#include "dialogs/profile/profile_entry_dialog.h"
#include "dialogs/profile/profile_text_import_dialog.h"
#include "dialogs/profile/reach_dialog.h"
#include "dialogs/profile/thrust_block_dialog.h"
#include "dialogs/system/centrifugal_pump_dialog.h"
#include "dialogs/system/full_flow_dialog.h"
#include "dialogs/system/inline_booster_dialog.h"
#include "dialogs/system/known_flow_dialog.h"
#include "dialogs/system/pressure_main_dialog.h"
#include "dialogs/system/pump_data_dialogs.h"
#include "dialogs/system/pump_selection_dialog.h"
#include "dialogs/system/suction_segment_dialog.h"
#include "model/program_kind.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/notebook.h"
#include "support/journey.h"
#include "support/workjob.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// One Alt key found in a window, with the text used to report it and the widget whose enclosing
// notebook pages decide which other keys can be seen with it.
struct Mnemonic {
    // Holds the Qt key code of the underlined letter. It is never 0 here, because add skips
    // captions that have no mnemonic.
    int key;
    QString owner;   // what the user reads: the caption and the control's name
    QWidget* where;  // the widget whose notebook pages decide what shows with it
};

// Returns the key of the letter after the '&' in a caption, or 0 when there is none, so callers
// can test the result as a bool. For example, "&Keep All" gives Qt::Key_K with no modifier.
int keyOf(const QString& text)
{
    const QKeySequence k = QKeySequence::mnemonic(text);
    return k.isEmpty() ? 0 : k[0].key();
}

// Records a caption only when it has a mnemonic. The owner string joins the given name and the
// caption, e.g. OpenBtn "&Open", and the clash lines quote it unchanged.
void add(std::vector<Mnemonic>& out, const QString& text, QWidget* where, const QString& what)
{
    if (const int key = keyOf(text))
        out.push_back({key, QStringLiteral("%1 \"%2\"").arg(what, text), where});
}

// Visits every descendant widget once and collects the captions a user can reach by Alt: button
// texts, group box titles, texts of labels that have a buddy, each tab of a tab bar and each
// top-level menu action. Because the checks form an else-if chain, a widget matching several casts
// is counted only once, by the first.
std::vector<Mnemonic> mnemonicsOf(QWidget* window)
{
    std::vector<Mnemonic> out;
    const auto all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // Skips widgets whose top-level window is some other window. Their keys are checked when
        // that window is checked.
        if (w->window() != window) continue;   // a dialog or a popup of its own
        const QString name = w->objectName();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            add(out, b->text(), w, name);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            add(out, g->title(), w, name);
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
            // A label counts only when it has a buddy, since that is where its letter sends the
            // focus.
            add(out, l->text(), w, name);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            // Each tab's 'where' is the bar itself, not a page. A tab's letter can therefore clash
            // with a letter on any page of the notebook it turns.
            for (int i = 0; i < t->count(); ++i) add(out, t->tabText(i), w, QStringLiteral("tab"));
        } else if (auto* m = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : m->actions()) add(out, a->text(), w, QStringLiteral("menu"));
        }
    }
    return out;
}

// The page of each stacked widget (a notebook's pages) the widget lies on.
std::map<QStackedWidget*, QWidget*> pagesOf(QWidget* w, QWidget* window)
{
    // Climbs from w up to the window. Whenever the current widget's parent is a QStackedWidget,
    // the current widget is one of that stack's pages, and it is recorded under it. Nested
    // notebooks give one entry per level, and a widget outside every stack gives an empty map.
    std::map<QStackedWidget*, QWidget*> pages;
    for (QWidget* child = w; child && child != window; child = child->parentWidget())
        if (auto* s = qobject_cast<QStackedWidget*>(child->parentWidget())) pages[s] = child;
    return pages;
}

// Two widgets can be seen at once unless some stack holds both of them on different pages. A stack
// that holds only one of them does not separate them. In the probe below, the two "&Keep" buttons
// lie on pages one and two of the same stack, so the result is false. OpenBtn and the tab bar
// share no stack, so the result is true.
bool shownTogether(QWidget* a, QWidget* b, QWidget* window)
{
    const auto pa = pagesOf(a, window), pb = pagesOf(b, window);
    for (const auto& [stack, page] : pa)
        if (auto it = pb.find(stack); it != pb.end() && it->second != page) return false;
    return true;
}

// One line for each pair of controls shown together that share a letter.
QStringList clashes(QWidget* window)
{
    QStringList out;
    const std::vector<Mnemonic> m = mnemonicsOf(window);
    // Compares each unordered pair once, with j starting past i, so no control is paired with
    // itself. Three controls sharing a letter give three lines. The two owners are written in
    // sorted order, so a line does not depend on the order in which findChildren returns the
    // widgets.
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t j = i + 1; j < m.size(); ++j)
            if (m[i].key == m[j].key && shownTogether(m[i].where, m[j].where, window))
                out << QStringLiteral("%1: Alt+%2 is %3 and %4")
                           .arg(window->objectName(), QKeySequence(m[i].key).toString(),
                                std::min(m[i].owner, m[j].owner), std::max(m[i].owner, m[j].owner));
    return out;
}

using Maker = std::function<QWidget*()>;

// Makes a factory that builds the form with nullptr as its owner. The caller takes the new widget
// and deletes it.
template <class Form>
Maker make()
{
    return [] { return new Form(nullptr); };
}

class EveryForm : public testsupport::GravityWindowTest {};

// First proves the checker on a hand-built window, then gathers the clashes of the fixture's form
// and of every listed form. All of them are reported in one failure, so a single run shows every
// clash.
TEST_F(EveryForm, GivesEachAltKeyOneMeaning)
{
    // The check itself: a shared letter on one page is caught, on two pages not.
    {
        // Its expected result follows from the rules above. "&Keep" and "&Keep All" share K but
        // lie on different pages, so they do not clash. "&Open" on page one clashes with the tab
        // "&Output", because the tab bar lies outside both pages. The tab "&Select" has no
        // partner. The children are deleted with w when the scope closes.
        QWidget w;
        w.setObjectName("Probe");
        auto* tabs = new QTabWidget(&w);
        auto* one = new QWidget;
        auto* two = new QWidget;
        tabs->addTab(one, "&Output");
        tabs->addTab(two, "&Select");
        new QPushButton("&Keep", one);
        new QPushButton("&Keep All", two);
        (new QPushButton("&Open", one))->setObjectName("OpenBtn");
        EXPECT_EQ(clashes(&w), QStringList{"Probe: Alt+O is OpenBtn \"&Open\" and tab \"&Output\""});
    }

    QStringList found = clashes(form);
    const std::vector<Maker> forms = {
        make<TAboutBox>(), make<TAirVacDlg>(), make<TSetWSDlg>(), make<TGatedToolDlg>(), make<TManifoldDlg>(),
        make<TStockCalcDlg>(), make<TDefLocDlg>(), make<TMinorLossForm>(), make<TPasswordDlg>(),
        make<TPipeDataForm>(), make<TFilterMaterialDlg>(), make<TFilterDiameterDlg>(), make<TPipeTypeForm>(),
        make<TCalcPipeWtDlg>(), make<TDefSysDlg>(), make<TUnitCostInFrm>(), make<TJobListForm>(),
        make<TRemoveJobsDlg>(), make<TSaveForm>(), make<TSaveTJob>(), make<TGatedPipeDlg>(), make<TManifoldEndDlg>(),
        make<TOptinalManifEntryDlg>(), make<TContEnlargDlg>(), make<TDepthInDlg>(), make<TInvertIndlg>(),
        make<TGetKMDlg>(), make<TBasicNodeDlg>(), make<TSetPressure>(), make<TGetPipeDlg>(), make<TProfEntryDlg>(),
        make<TProfFromTxtDlg>(), make<TProfInDlg>(), make<TThrustBlkDlg>(), make<TPumpCentrifDlg>(),
        make<TFullFlowDlg>(), make<TPumpLineBoosterDlg>(), make<TKnownFlowDlg>(), make<TPressureFrmMainDlg>(),
        make<TPumpTurbineDlg>(), make<TPumpPropellerDlg>(), make<TPumpBoosterDlg>(), make<TPumpAutoPresDlg>(),
        make<TPumpSelDlg>(), make<TSuctionDlg>(),
        // The other designer's window, made while this one runs.
        [] { return new TMersolForm(); },
    };
    for (const Maker& m : forms) {
        // Each form is destroyed at the end of its pass, before the next one is built.
        std::unique_ptr<QWidget> w(m());
        found << clashes(w.get());
    }
    SetRunningProgram(Program::Dunstrow);
    // The failure message lists every clash found, one per line.
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// A number field of a paged form, typed key by key past the decimals it
// holds, then its page turned by the tab and by the Alt letter: the field
// keeps what it shows, stored. A number other than the one meant ("5x")
// keeps the focus and the page, with its tip, until Escape.
void TurnPagesFrom(ui::Form& f, const char* field, const char* keys, const char* shown, int turnTo)
{
    // If the field is missing, ASSERT_TRUE returns from this helper only, and the calling test
    // goes on with its next row.
    auto* edit = f.Control<QLineEdit>(QString::fromLatin1(field));
    ASSERT_TRUE(edit);
    QWidget* page = edit;   // a child of the notebook's stack
    ui::Notebook* book = nullptr;
    // Climbs until the parent's parent is a ui::Notebook. The widget reached is then a direct
    // child of the notebook's stack, which is the page, and indexOf gives its tab.
    while (page->parentWidget() && !(book = qobject_cast<ui::Notebook*>(page->parentWidget()->parentWidget())))
        page = page->parentWidget();
    ASSERT_TRUE(book);
    const int home = book->indexOf(page);
    // The first pass turns the page by clicking its tab, the second by its Alt letter. Both passes
    // run the same checks.
    for (bool byAlt : {false, true}) {
        SCOPED_TRACE(byAlt ? "Alt letter" : "tab");
        // Always starts from the field's own page with its whole text selected, so the typed keys
        // replace the text, then tries to turn to turnTo.
        auto typeAndTurn = [&](const QString& typed) {
            book->SetPageIndex(home);
            DialogDriver::Focus(f, QString::fromLatin1(field));
            edit->selectAll();
            testsupport::TypeKeys(f, typed);
            const QString tab = book->tabText(turnTo);
            // Sends the character after the first '&' in the tab's text. If the tab has no '&',
            // indexOf gives -1 and mid(0, 1) sends its first character.
            if (byAlt) testsupport::AltKeys(f, tab.mid(tab.indexOf(u'&') + 1, 1));
            else QTest::mouseClick(book->tabBar(), Qt::LeftButton, {}, book->tabBar()->tabRect(turnTo).center());
        };
        typeAndTurn(QString::fromLatin1(keys));
        EXPECT_EQ(book->PageIndex(), turnTo);
        // Keys typed past the decimals the field holds are expected to be dropped. In the first
        // row, "150.555" must show "150".
        EXPECT_EQ(edit->text(), shown);
        // Only a field bound to a data field has its stored value compared with what it shows.
        if (auto* bound = ui::DBControl::Of(edit); bound && bound->Field())
            EXPECT_DOUBLE_EQ(bound->Field()->AsFloat(), QString::fromLatin1(shown).toDouble());
        // The second text is expected to be refused. The page stays home, the focus stays on the
        // field and a tip shows. Escape then ends that state before the next pass.
        typeAndTurn(QStringLiteral("5x"));
        EXPECT_EQ(book->PageIndex(), home);
        EXPECT_EQ(f.ActiveControl(), edit);
        EXPECT_TRUE(QToolTip::isVisible());
        testsupport::PressKey(f, Qt::Key_Escape);
    }
}

// Rows with no open step act directly on the fixture's window. Every other row registers a
// one-time handler for its form, then opens the form, and the handler runs the begin step and the
// page turns.
TEST_F(EveryForm, PagedFormsKeepWhatAFieldShowsWhenTheirPageTurns)
{
    using testsupport::WorkJob;
    auto newJob = [](ui::Form& f) {
        DialogDriver::Press(f, "NewJobBtn");
        DialogDriver::Type(f, "JobNameDBEdit", "Tool One");
        DialogDriver::Focus(f, "JobLocationDBSF");
    };
    auto toPipePage = [newJob](ui::Form& f) { newJob(f), DialogDriver::Press(f, "OKBitBtn1"); };
    // 500 gpm from 0+00 at 110 ft to an end node of the kind given at 1+00, ground 95.
    auto line = [](int endKind) {
        // Rebuilds the profile as two rows: 0+00 with ground 110 and node type 0, and 1+00 with
        // ground 95 and node type endKind. Both rows have 500 in PipeQ and 6 in DiaIn.
        DMod->WorkProfTable->EmptyTable();
        for (int k : {0, 1})
            WorkJob::AddRow(DMod->WorkProfTable, {{"Station", 100 * k}, {"RecordNo", k + 1},
                                                  {"GroundElev", 110 - 15 * k}, {"NodeType", k * endKind},
                                                  {"PipeQ", 500}, {"DiaIn", 6}});
        // Then locates station 100, the row holding the end node.
        Tul->NewStation = 100;
        Tul->LocateProfStation();
    };
    // A null begin means the field is typed into as soon as the form shows. turnTo is the index of
    // the tab the page is turned to.
    const struct {
        const char* form;   // none: the gravity designer's own window
        std::function<void()> open;
        std::function<void(ui::Form&)> begin;
        const char *field, *keys, *shown;
        int turnTo;
    } rows[] = {
        {"", nullptr, [this](ui::Form&) { newNamedJob("Smith"); }, "FlowDBNF", "150.555", "150", 1},
        {"TGatedToolDlg", [] { ShowOwned(GatedToolDlg, nullptr); }, newJob, "InflowNF", "250.5", "250", 1},
        {"TGatedPipeDlg", [line] { line(5), TGatedPipeDlg(nullptr).ShowModal(); },
         [](ui::Form& f) {
             // Fills the gated pipe's end station, design flow and gate spacing before the
             // mid-point fields are used.
             for (auto [name, value] :
                  {std::pair{"EndGatedStaDBNF", "1200"}, {"DesFlowDBNF", "10"}, {"GateSpacingDBNF", "30"}})
                 DialogDriver::Type(f, name, value);
             DialogDriver::Check(f, "MidChkBox", true);
             DialogDriver::Type(f, "MidStaDBNF", "640");
         }, "MidElevDBNF", "99.35", "99.3", 1},
        {"TManifoldDlg", [] { ShowOwned(ManifoldDlg, nullptr); }, toPipePage, "MinPresDBNF", "12.5", "12", 3},
        {"TManifoldDlg", [] { ShowOwned(ManifoldDlg, nullptr); }, toPipePage, "MaxFricDBNF", "1.35", "1.3", 2},
        {"TAirVacDlg", [] { ShowOwned(AirVacDlg, nullptr); }, newJob, "SlopeDBNF", "0.0025", "0.002", 2},
        {"TStockCalcDlg", [] { ShowOwned(StockCalcDlg, nullptr); }, newJob, "OvcDbNumericField2", "12.35", "12.3", 0},
        {"TSuctionDlg",
         [] { WorkJob::AddRow(DMod->WorkSuctionTable, {{"SegmentNo", 1}}), TSuctionDlg(nullptr).ShowModal(); }, nullptr,
         "SuctionPipeLengthDBNF", "12.35", "12.3", 1},
        {"TManifoldEndDlg", [line] { line(6), DMod->WorkPipeTable->Open(), ShowOwned(ManifoldEndDlg, nullptr); },
         nullptr, "MaxFricDBNF", "1.35", "1.3", 1},
        {"TProfInDlg", [line] { line(4), TProfInDlg(nullptr).ShowModal(); }, nullptr, "OutletElevDBNF", "99.35", "99.3",
         1},
        {"TUnitCostInFrm", [] { ShowOwned(UnitCostInFrm, nullptr); }, nullptr, "OvcDbNumericField1", "1.755", "1.75",
         1},
        {"TDefLocDlg", [] { ShowOwned(DefLocDlg, nullptr); }, nullptr, "LowVelNF", "1.25", "1.2", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.form);
        auto act = [&r](ui::Form& f) {
            if (r.begin) r.begin(f);
            TurnPagesFrom(f, r.field, r.keys, r.shown, r.turnTo);
        };
        if (!r.open) {
            act(*form);
            continue;
        }
        bool shown = false;
        // The handler is registered before r.open() is called, so it is in place when the form
        // appears. shown records that it ran.
        driver.OnceForm(r.form, [&](ui::Form& f) { shown = true, act(f); });
        r.open();
        // A form that never appeared fails here instead of letting its row pass without a check.
        EXPECT_TRUE(shown);
    }
}

} // namespace
