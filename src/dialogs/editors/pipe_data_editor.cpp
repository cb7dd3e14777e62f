/*
 * Builds and runs the editor for the data module's PipeTable through the PipeData source: a grid
 * of pipe descriptions beside data-aware fields for the current row, with menus for printing,
 * marking, filtering and sorting. The form opens read-only with AutoEdit off, and
 * HandleEditBtnClick toggles edit mode, which also enables Insert, Cancel and Delete. FormShow
 * positions the tables and then installs table hooks: BeforePost refuses an incomplete row through
 * rowProblem, and the others keep AutoEdit and the per-row memory of material and filled
 * description in step. Filters work by setting the data module's PipeFilterMode before filtering
 * is switched on. FormClose and the destructor remove the hooks and turn AutoEdit back on for the
 * source's other users.
 */
#include "dialogs/editors/pipe_data_editor.h"

#include "dialogs/designer_window.h"
#include "dialogs/editors/pipe_filter_dialogs.h"
#include "dialogs/editors/pipe_weight_calculator.h"
#include "dialogs/editors/reference_editing.h"
#include "dialogs/dialog_helpers.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/reference_use.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/help.h"
#include "platform/ui/menus.h"
#include "platform/ui/statusbar.h"
#include "reports/marked_pipes_report.h"
#include "reports/pipe_list_report.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The edit button's lights: green while editing, red while read-only.
QIcon light(const QColor& colour)
{
    // A 16-pixel transparent square holding a 12-pixel circle with a black outline.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::black);
    p.drawEllipse(2, 2, 12, 12);
    return QIcon(pm);
}

bool browsing(db::Table* t)
{
    // This does not check Active. The callers that need it test Active themselves.
    return t->State() == db::DataSetState::Browse;
}

bool editing(db::Table* t)
{
    // A closed table never counts as editing.
    return t->Active() && (t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert);
}

// A pipe row refused before it is stored, with the control to correct it in.
class RowRefused : public db::DbError {
public:
    RowRefused(const QString& why, QWidget* where) : db::DbError(why), control(where) {}
    // A QPointer becomes null if the control is destroyed before the refusal is handled.
    QPointer<QWidget> control;
};

bool materialExists(const QString& material)
{
    // A separate table object on the type table's name is used. Locating in it leaves
    // DMod->TypeTable's current row, which the material list and DBLookupComboBox1Exit rely on,
    // where it was.
    db::Table t(db::kMersolAlias, DMod->TypeTable->TableName());
    t.Open();
    return t.Locate(QStringLiteral("PipeType"), material);
}

} // namespace

TPipeDataForm::TPipeDataForm(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("PipeDataForm"));
    SetCaption(QStringLiteral("Review or Edit Pipe Data"));
    SetPosition(ui::Position::OwnerCenter);
    SetHelpContext(89);
    resize(760, 600);
    TDMod* d = DMod;
    // Every data-aware control below binds to this one source, so they all follow the PipeTable
    // cursor.
    db::DataSource* src = d->PipeData;

    auto* v = new QVBoxLayout(this);
    MainMenu1 = ui::Make<QMenuBar>(this, "MainMenu1");
    v->setMenuBar(MainMenu1);
    QMenu* file = ui::AddMenu(MainMenu1, QStringLiteral("&File"));
    PrintPipeList1 = ui::AddItem(file, "PrintPipeList1", QStringLiteral("&Print Pipe List"), this,
                                 [this] { PrintPipeList1Click(); });
    PrintMarked1 = ui::AddItem(file, "PrintMarked1", QStringLiteral("Print &Marked"), this,
                               [this] { PrintMarked1Click(); });
    Close1 = ui::AddItem(file, "Close1", QStringLiteral("&Close"), this, [this] { Close(); });
    QMenu* marks = ui::AddMenu(MainMenu1, QStringLiteral("&Marks"));
    MarkAll1 = ui::AddItem(marks, "MarkAll1", QStringLiteral("&Mark All"), this, [this] { MarkAll1Click(); });
    ClearAllMarked1 = ui::AddItem(marks, "ClearAllMarked1", QStringLiteral("&Clear All Marked"), this,
                                  [this] { ClearAllMarked1Click(); });
    ShowOnlyMarked1 = ui::AddItem(marks, "ShowOnlyMarked1", QStringLiteral("&Show Only Marked"), this,
                                  [this] { ShowOnlyMarked1Click(); });
    ShowOnlyMarked1->setCheckable(true);
    QMenu* showBy = ui::AddMenu(MainMenu1, QStringLiteral("&Show By"));
    PipeMaterial = ui::AddItem(showBy, "PipeMaterial", QStringLiteral("Pipe Material"), this,
                               [this] { PipeMaterialClick(); });
    NominalDiameterRange = ui::AddItem(showBy, "NominalDiameterRange", QStringLiteral("Nominal Diameter Range"), this,
                                       [this] { NominalDiameterRangeClick(); });
    ShowAll1 = ui::AddItem(showBy, "ShowAll1", QStringLiteral("&Show All"), this, [this] { ShowAll1Click(); });
    QMenu* sort = ui::AddMenu(MainMenu1, QStringLiteral("S&ort"));
    Sortbymaterialtype1 = ui::AddItem(sort, "Sortbymaterialtype1", QStringLiteral("Sort by &Material type"), this,
                                      [this] { Sortbymaterialtype1Click(); });
    Sortbydiametermaterial1 = ui::AddItem(sort, "Sortbydiametermaterial1",
                                          QStringLiteral("Sort by &Diameter/material"), this,
                                          [this] { Sortbydiametermaterial1Click(); });
    QMenu* help = ui::AddMenu(MainMenu1, QStringLiteral("&Help"));
    Contents1 = ui::AddItem(help, "Contents1", QStringLiteral("&Contents"), this, [] { ui::HelpContents(); });
    SearchforHelpon1 = ui::AddItem(help, "SearchforHelpon1", QStringLiteral("&Search for Help on..."), this,
                                   [] { ui::HelpSearch(QString()); });
    About1 = ui::AddItem(help, "About1", QStringLiteral("&About..."), this, [this] { About1Click(); });

    auto* top = new QHBoxLayout;
    HandleEditBtn = ui::Make<QPushButton>(this, "HandleEditBtn", QStringLiteral("Goto &Edit"));
    InsertBtn = ui::Make<QPushButton>(this, "InsertBtn", QStringLiteral("&Insert Record"));
    CancelBtn = ui::Make<QPushButton>(this, "CancelBtn", QStringLiteral("C&ancel"));
    DeleteBtn = ui::Make<QPushButton>(this, "DeleteBtn", QStringLiteral("&Delete Record"));
    CloseButton = ui::Make<QPushButton>(this, "CloseButton", QStringLiteral("&Close"));
    HelpBitBtn = ui::Make<QPushButton>(this, "HelpBitBtn", QStringLiteral("He&lp"));
    for (QPushButton* b : {HandleEditBtn, InsertBtn, CancelBtn, DeleteBtn, CloseButton, HelpBitBtn})
        top->addWidget(b);
    top->addStretch(1);
    v->addLayout(top);
    for (QPushButton* b : {InsertBtn, CancelBtn, DeleteBtn})
        b->setEnabled(false);
    // The form starts read-only, so the light starts red.
    HandleEditBtn->setIcon(light(Qt::red));

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The navigator gets only the movement buttons, so nothing is edited, inserted or deleted
    // through it.
    DBNavigator1 = new ui::DBNavigator(src, ui::nbFirst | ui::nbPrior | ui::nbNext | ui::nbLast, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    left->addWidget(DBNavigator1);
    DBGrid1 = ui::Make<QTableView>(this, "DBGrid1");
    DBGrid1->setMinimumWidth(280);
    new ui::DBGrid(DBGrid1, src,
                   {{QStringLiteral("Pipe Description"), QStringLiteral("Pipe Description"), 260, {}, true}});
    left->addWidget(DBGrid1, 1);
    body->addLayout(left, 1);

    auto* g = new QGridLayout;
    int row = 0;
    PipeDescriptionEdit = ui::Make<QLineEdit>(this, "PipeDescriptionEdit");
    new ui::DBEdit(PipeDescriptionEdit, src, QStringLiteral("Pipe Description"));
    g->addWidget(new QLabel(QStringLiteral("Pipe Description"), this), row, 0);
    g->addWidget(PipeDescriptionEdit, row++, 1, 1, 2);
    DBLookupComboBox1 = ui::Make<QComboBox>(this, "DBLookupComboBox1");
    DBLookupComboBox1->setMaxVisibleItems(10);
    DBLookupComboBox1->setMinimumWidth(180);
    // The list shows TypeData's PipeType values and writes the chosen one into the row's "Pipe
    // Type" field.
    new ui::DBLookupComboBox(DBLookupComboBox1, d->TypeData, QStringLiteral("PipeType"), QStringLiteral("PipeType"),
                             src, QStringLiteral("Pipe Type"));
    HlpPipeType = ui::Make<QToolButton>(this, "HlpPipeType");
    HlpPipeType->setText(QStringLiteral("?"));
    // Clicked only: Tab and Enter go on from the list to the diameter.
    HlpPipeType->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QStringLiteral("Pipe Type"), this), row, 0);
    g->addWidget(DBLookupComboBox1, row, 1);
    g->addWidget(HlpPipeType, row++, 2);
    // Each call takes the next grid row, so the fields are stacked in the order they are made.
    auto number = [&](const char* name, const QString& label, const char* field, const char* mask) {
        return AddNumericField(this, g, row++, 0, name, label, src, QString::fromLatin1(field),
                               QString::fromLatin1(mask), 0.0);
    };
    OvcDbSimpleFieldND = number("OvcDbSimpleFieldND", QStringLiteral("Nominal Diameter (in)"), "NomDiam", "###.##");
    PressRtngNF = number("PressRtngNF", QStringLiteral("Pressure Rating (psi)"), "Press Rtng (psi)", "#####");
    WallThickNF = number("WallThickNF", QStringLiteral("Wall Thickness (in)"), "Wall Thick (in)", "##.####");
    IDNF = number("IDNF", QStringLiteral("Inside Diameter (in)"), "ID (in)", "###.####");
    NfacNF = number("NfacNF",
                    QStringLiteral("Manning n factor for Spiral corrugated steel only.       (Varies by diameter)"),
                    "Nfac", "#.###");
    RatingNF = number("RatingNF", QStringLiteral("Rating (SDR, Sch, ga)"), "Rating", "###.#");
    CommentMemo = ui::Make<QPlainTextEdit>(this, "CommentMemo");
    CommentMemo->setMaximumHeight(70);
    new ui::DBMemo(CommentMemo, src, QStringLiteral("Comment"), 120);
    g->addWidget(new QLabel(QStringLiteral("Notes"), this), row, 0);
    g->addWidget(CommentMemo, row++, 1, 1, 2);
    WtPerFtNF = number("WtPerFtNF", QStringLiteral("Weight Per Foot (lb)"), "WtPerFt", "###.####");
    CalcSpeedBtn = ui::Make<QPushButton>(this, "CalcSpeedBtn", QStringLiteral("Pipe weight calculator"));
    // row - 1 is the weight-per-foot row just added, so the calculator button sits beside that
    // field.
    g->addWidget(CalcSpeedBtn, row - 1, 2);
    ModulusNF = number("ModulusNF", QStringLiteral("Modulus (E)"), "Modulus", "########");
    MarkedText = ui::Make<QLabel>(this, "MarkedText");
    new ui::DBText(MarkedText, src, QStringLiteral("Marked"),
                   [](db::Field& f) { return f.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False"); });
    MarkSpeedButton1 = ui::Make<QPushButton>(this, "MarkSpeedButton1", QStringLiteral("Mark"));
    g->addWidget(new QLabel(QStringLiteral("Marked?"), this), row, 0);
    g->addWidget(MarkedText, row, 1);
    g->addWidget(MarkSpeedButton1, row++, 2);
    g->setRowStretch(row, 1);
    body->addLayout(g, 1);
    v->addLayout(body, 1);

    StatusBar1 = ui::Make<ui::StatusBar>(this, "StatusBar1");
    StatusBar1->SetPanels({0});
    v->addWidget(StatusBar1);

    OnClick(HandleEditBtn, [this] { HandleEditBtnClick(); });
    OnClick(InsertBtn, [this] { InsertBtnClick(); });
    OnClick(CancelBtn, [this] { CancelBtnClick(); });
    OnClick(DeleteBtn, [this] { DeleteBtnClick(); });
    OnClick(CloseButton, [this] { Close(); });
    OnClick(HelpBitBtn, [] { ui::HelpContext(89); });
    OnClick(HlpPipeType, [] { ui::HelpContext(97); });
    OnClick(MarkSpeedButton1, [this] { MarkSpeedButton1Click(); });
    OnClick(CalcSpeedBtn, [this] { CalcSpeedBtnClick(); });
    Handle(DBGrid1, &QTableView::doubleClicked, [this] { DBGrid1DblClick(); });
    OnExit(OvcDbSimpleFieldND, [this] { OvcDbSimpleFieldNDExit(); });
    // The material on entry is remembered so that DBLookupComboBox1Exit can tell whether it
    // changed.
    OnEnter(DBLookupComboBox1, [this] { materialOnEnter_ = DMod->PipeTablePipeType->AsString(); });
    OnExit(DBLookupComboBox1, [this] { DBLookupComboBox1Exit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{IDNF, PressRtngNF, WallThickNF, RatingNF})
        OnExit(w, [this] { PostAndEditExit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, PipeDescriptionEdit, DBLookupComboBox1,
                                                      OvcDbSimpleFieldND, PressRtngNF, WallThickNF, IDNF, NfacNF,
                                                      RatingNF, CommentMemo, WtPerFtNF, ModulusNF})
        SetEnterKey(w, ui::EnterKey::NextControl);

    // Read-only until the user asks to edit.
    designCaption_ = Caption();
    // With AutoEdit off, typing into a bound field cannot start an edit before edit mode is
    // entered.
    src->AutoEdit = false;
}

TPipeDataForm::~TPipeDataForm()
{
    // The hooks capture this form, so they are removed before it goes away.
    unhook();
    // The data source serves the pipe picker too, which edits nothing
    // through it but expects the usual behaviour.
    if (DMod)
        DMod->PipeData->AutoEdit = true;
}

void TPipeDataForm::hook()
{
    db::Table* t = DMod->PipeTable;
    t->BeforePost = [this](db::Table&) {
        // Throwing from BeforePost stops the post and leaves the row in its edit or insert, where
        // postRow reports the problem.
        const auto [why, where] = rowProblem();
        if (!why.isEmpty())
            throw RowRefused(why, where);
    };
    t->AfterPost = [this](db::Table&) {
        // Whatever was being inserted is stored now.
        inserting_ = false;
        // A post may make an empty table non-empty, so AutoEdit is worked out again.
        updateAutoEdit();
    };
    t->AfterDelete = [this](db::Table&) { updateAutoEdit(); };
    t->AfterScroll = [this](db::Table&) {
        // Each row reached by scrolling sets a new material baseline. No description counts as
        // filled for it yet.
        materialOnEnter_ = DMod->PipeTablePipeType->AsString();
        filledDescription_.clear();
    };
    hooked_ = true;
}

void TPipeDataForm::unhook()
{
    // Safe to call twice: hooked_ guards the reset, and a missing data module has no table to
    // reset.
    if (!hooked_ || !DMod)
        return;
    db::Table* t = DMod->PipeTable;
    t->BeforePost = nullptr;
    t->AfterPost = nullptr;
    t->AfterDelete = nullptr;
    t->AfterScroll = nullptr;
    hooked_ = false;
}

std::pair<QString, QWidget*> TPipeDataForm::rowProblem() const
{
    TDMod* d = DMod;
    // The checks run in order and the first failure wins. For example, a pipe with a description
    // but no material gets the Pipe Type message, with focus sent to the list.
    if (d->PipeTablePipeDescription->AsString().trimmed().isEmpty())
        return {QStringLiteral("Enter the Pipe Description."), PipeDescriptionEdit};
    const QString material = d->PipeTablePipeType->AsString();
    if (material.isEmpty() || !materialExists(material))
        return {QStringLiteral("Choose the Pipe Type: every pipe needs a pipe material."), DBLookupComboBox1};
    // Zero and negative diameters are refused, as is any value for which the comparison is false.
    if (!(d->PipeTableIDin->AsFloat() > 0))
        return {QStringLiteral("The Inside Diameter (in) must be above 0."), IDNF};
    if (!(d->PipeTableWallThickin->AsFloat() > 0))
        return {QStringLiteral("The Wall Thickness (in) must be above 0: the inside diameter must be less than "
                               "the outside diameter."),
                WallThickNF};
    return {};
}

// Only the rowProblem refusal is caught here. Other database errors, such as a duplicate pipe,
// reach the caller; InsertBtnClick and OvcDbSimpleFieldNDExit catch those.
bool TPipeDataForm::postRow()
{
    try {
        DMod->PipeTable->Post();
    } catch (const RowRefused& r) {
        ui::MessageDlg(r.message(), ui::MsgType::Error, ui::mbOK);
        SetFocus(r.control);
        return false;
    }
    return true;
}

void TPipeDataForm::updateAutoEdit()
{
    db::Table* t = DMod->PipeTable;
    // AutoEdit is on only in edit mode and only with an open, non-empty table, so the source never
    // starts an edit with no row to edit.
    DMod->PipeData->AutoEdit = editMode_ && t->Active() && !t->IsEmpty();
}

void TPipeDataForm::sayIfNothingShown()
{
    db::Table* t = DMod->PipeTable;
    updateAutoEdit();
    // The notice appears only when a filter is on and it left no rows, not for a table that is
    // simply empty.
    if (t->Active() && t->Filtered() && t->IsEmpty())
        ui::MessageDlg(QStringLiteral("No pipe fits this choice: the list is empty. Show All lists every pipe."),
                       ui::MsgType::Information, ui::mbOK);
}

void TPipeDataForm::status(const QString& text)
{
    StatusBar1->SetSimpleText(text);
}

void TPipeDataForm::setFiltered(bool on)
{
    db::Table* t = DMod->PipeTable;
    t->SetFiltered(on);
    // The mode may have changed while filtering was already on.
    if (on && t->Active())
        t->Refresh();
}

void TPipeDataForm::FormShow()
{
    TDMod* d = DMod;
    // This mode is set together with filtering off, as ShowAll1Click and FormClose also do.
    d->PipeFilterMode = 6;
    d->PipeTable->SetFiltered(false);
    inserting_ = false;
    forcedEdit_ = false;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize avail = screen->availableSize();
        // The form can only shrink to the available screen size here, never grow.
        resize(std::min(width(), avail.width()), std::min(height(), avail.height()));
    }
    // The index in use is saved, and FormClose puts it back.
    savedIndex_ = d->PipeTable->IndexName();
    OpenIfClosed(d->PipeTable);
    d->PipeTable->SetIndexName(QStringLiteral("DiaIndex"));
    d->PipeTable->First();
    OpenUnfiltered(d->TypeTable);
    // The hooks go on after the opening First(), so the material baseline is taken here by hand.
    hook();
    materialOnEnter_ = d->PipeTablePipeType->AsString();
    // The weight calculator is offered only in edit mode, and the form opens read-only.
    CalcSpeedBtn->hide();
    status(QStringLiteral("View pipe records"));
}

void TPipeDataForm::HandleEditBtnClick()
{
    db::Table* t = DMod->PipeTable;
    // forcedEdit_ makes the toggle enter edit mode even when it is already on. That is how a
    // double-click keeps the editor in edit mode instead of leaving it.
    if (forcedEdit_ || !editMode_) {
        inserting_ = false;
        editMode_ = true;
        DMod->PipeData->AutoEdit = true;
        HandleEditBtn->setText(QStringLiteral("Stop Edit"));
        forcedEdit_ = false;
        SetCaption(designCaption_ + QStringLiteral(" [Edit Mode]"));
        HandleEditBtn->setIcon(light(Qt::green));
        CalcSpeedBtn->show();
        status(QStringLiteral("Double click to edit"));
        // The current row is put into edit at once, so the fields take typing without a further
        // click.
        if (t->Active() && browsing(t) && !t->IsEmpty())
            t->Edit();
    } else {
        // A pipe the editor refuses keeps edit mode, to be corrected.
        if (t->Active() && !browsing(t) && !postRow())
            return;
        inserting_ = false;
        editMode_ = false;
        DMod->PipeData->AutoEdit = false;
        forcedEdit_ = false;
        HandleEditBtn->setText(QStringLiteral("Goto Edit"));
        SetCaption(designCaption_ + QStringLiteral(" [Read Only Mode]"));
        HandleEditBtn->setIcon(light(Qt::red));
        CalcSpeedBtn->hide();
        status(QStringLiteral("View pipe records"));
    }
    // A refused post returned above, so the buttons keep following the mode that was actually set.
    for (QPushButton* b : {InsertBtn, CancelBtn, DeleteBtn})
        b->setEnabled(editMode_);
    updateAutoEdit();
}

void TPipeDataForm::DBGrid1DblClick()
{
    db::Table* t = DMod->PipeTable;
    // The row goes into edit before the forced toggle. The toggle's own Edit() call then finds the
    // table no longer browsing.
    if (t->Active() && browsing(t) && !t->IsEmpty())
        t->Edit();
    status(QStringLiteral("Editing record"));
    forcedEdit_ = true;
    HandleEditBtnClick();
    SetFocus(OvcDbSimpleFieldND);
}

void TPipeDataForm::InsertBtnClick()
{
    db::Table* t = DMod->PipeTable;
    // A pending edit or insert is stored before a new insert starts. If the check refuses it, the
    // row stays for correcting.
    if (!browsing(t)) {
        try {
            if (!postRow())
                return;
        } catch (const db::DbError&) {
            ui::MessageDlg(QStringLiteral("Input problem. Probably this pipe has already been entered."),
                           ui::MsgType::Error, ui::mbOK);
            SetFocus(PipeDescriptionEdit);
            inserting_ = false;
            // After any other database error, the insert is abandoned and the row is reopened for
            // editing if it is back in browse.
            EditIfBrowsing(t);
            return;
        }
    }
    // inserting_ is cleared again by AfterPost once the new row is stored.
    inserting_ = true;
    status(QStringLiteral("Inserting pipe record"));
    t->Insert();
    // The new row has no description filled for it yet. Focus goes to the material first, whose
    // exit can fill the description.
    filledDescription_.clear();
    SetFocus(DBLookupComboBox1);
}

void TPipeDataForm::CancelBtnClick()
{
    DMod->PipeTable->Cancel();
}

void TPipeDataForm::DeleteBtnClick()
{
    TDMod* d = DMod;
    db::Table* t = d->PipeTable;
    if (t->IsEmpty())
        return;
    const QString description = d->PipeTablePipeDescription->AsString();
    const QStringList jobs = JobsUsingPipe(d->PipeTablePipeType->AsString(), description);
    // The jobs warning appears only when some job uses the pipe. Either No stops before the final
    // Delete? prompt.
    if (!jobs.isEmpty() &&
        ui::MessageDlg(UsedByJobsText(QStringLiteral("The pipe \"%1\"").arg(description), jobs), ui::MsgType::Warning,
                       ui::mbYesNo) != ui::mrYes)
        return;
    if (ui::MessageBoxYesNo(QStringLiteral("Delete?"), description) == ui::mrYes)
        t->Delete();
}

void TPipeDataForm::MarkSpeedButton1Click()
{
    db::Table* t = DMod->PipeTable;
    if (t->IsEmpty())
        return;
    EditIfBrowsing(t);
    // The mark is flipped and stored at once. A refusal leaves the row in edit with its message
    // shown.
    DMod->PipeTableMarked->SetAsBoolean(!DMod->PipeTableMarked->AsBoolean());
    postRow();
}

void TPipeDataForm::MarkAll1Click()
{
    DMod->SetAllPipesMarked(true);
}

void TPipeDataForm::ClearAllMarked1Click()
{
    DMod->SetAllPipesMarked(false);
}

void TPipeDataForm::ShowOnlyMarked1Click()
{
    // The menu item checks itself when clicked.
    DMod->PipeFilterMode = 1;
    // Mode 1 is set either way, and filtering follows the item's new check state.
    setFiltered(ShowOnlyMarked1->isChecked());
    sayIfNothingShown();
}

void TPipeDataForm::PipeMaterialClick()
{
    TDMod* d = DMod;
    // The current mode is remembered so a cancelled choice can put it back.
    const int before = d->PipeFilterMode;
    d->PipeFilterMode = 2;
    OpenIfClosed(d->TypeTable);
    // The item's text doubles as its state. "Pipe Material" means no material filter is on; after
    // a choice it reads "Cancel Pipe Material", and the next click clears the filter.
    if (PipeMaterial->text() == QLatin1String("Pipe Material")) {
        ShowOwned(FilterMaterialDlg, this);
        // The filter dialog reports a cancel through the job object's Cancelled flag.
        if (Tul->Cancelled) {
            // Cancel chooses no material: the list stays as it was.
            d->PipeFilterMode = before;
            return;
        }
        setFiltered(true);
        PipeMaterial->setText(QStringLiteral("Cancel Pipe Material"));
        d->PipeTable->First();
        sayIfNothingShown();
    } else {
        d->PipeFilterMode = 6;
        setFiltered(false);
        PipeMaterial->setText(QStringLiteral("Pipe Material"));
        d->PipeTable->First();
        updateAutoEdit();
    }
}

void TPipeDataForm::NominalDiameterRangeClick()
{
    TDMod* d = DMod;
    const int before = d->PipeFilterMode;
    d->PipeFilterMode = 3;
    // The range dialog reports a cancel through Tul->Cancelled, the same way as the material
    // dialog.
    ShowOwned(FilterDiameterDlg, this);
    if (Tul->Cancelled) {
        // Cancel sets no range: the list stays as it was rather than
        // following bounds left by some other use.
        d->PipeFilterMode = before;
        return;
    }
    setFiltered(true);
    d->PipeTable->First();
    sayIfNothingShown();
}

void TPipeDataForm::ShowAll1Click()
{
    DMod->PipeFilterMode = 6;
    setFiltered(false);
    DMod->PipeTable->First();
    updateAutoEdit();
}

void TPipeDataForm::Sortbymaterialtype1Click()
{
    // Changing the index reorders the list, and First() returns to its top.
    DMod->PipeTable->SetIndexName(QStringLiteral("PTypeIndex"));
    DMod->PipeTable->First();
}

void TPipeDataForm::Sortbydiametermaterial1Click()
{
    DMod->PipeTable->SetIndexName(QStringLiteral("DiaIndex"));
    DMod->PipeTable->First();
}

void TPipeDataForm::OvcDbSimpleFieldNDExit()
{
    TDMod* d = DMod;
    db::Table* t = d->PipeTable;
    // Only a row being edited takes a size; browsing writes nothing, and
    // on the way to Cancel the edit is dropped.
    if (!editing(t) || FocusTarget() == CancelBtn)
        return;
    // Truncated, not rounded: the size key the tables were built with.
    d->PipeTablePSize->SetAsInteger(int(std::trunc(d->PipeTableNomDiam->AsFloat() * 100)));
    // A new pipe is stored once it is whole; the fields after this one
    // may still be empty.
    if (t->State() == db::DataSetState::Insert && !rowProblem().first.isEmpty())
        return;
    // failed is set only by a database error other than the rowProblem refusal. A refusal returns
    // above with the row still in edit.
    bool failed = false;
    try {
        if (!postRow())
            return;
    } catch (const db::DbError&) {
        failed = true;
        ui::MessageDlg(QStringLiteral("Input problem. Probably this pipe has already been entered. Try again."),
                       ui::MsgType::Error, ui::mbOK);
        SetFocus(DBLookupComboBox1);
        t->Cancel();
    }
    // After a failed insert, the typed values are cancelled and a fresh insert starts. A stored
    // row goes back into edit so the user can keep editing.
    if (inserting_ && failed)
        t->Insert();
    else if (browsing(t))
        t->Edit();
}

void TPipeDataForm::DBLookupComboBox1Exit()
{
    TDMod* d = DMod;
    if (!editing(d->PipeTable))
        return;
    const QString material = d->PipeTablePipeType->AsString();
    // The material the pipe names, whatever row the list stood on.
    if (material.isEmpty() || !d->TypeTable->Locate(QStringLiteral("PipeType"), material))
        return;
    // The material's PType is copied on every exit, changed material or not.
    d->PipeTablePType->SetAsInteger(d->TypeTablePType->AsInteger());
    // A modulus typed for the pipe stays unless its material changed (or a
    // new pipe has no description yet). The description is the user's once
    // typed: only an empty one, or the material name put there for them,
    // takes the material's name.
    const bool changed = material != materialOnEnter_;
    materialOnEnter_ = material;
    const QString description = d->PipeTablePipeDescription->AsString();
    if (changed || description.isEmpty())
        d->PipeTableModulus->SetAsFloat(d->TypeTableEModulus->AsFloat());
    // For example, the material goes from PVC to Steel. A description "PVC" that the code filled
    // earlier becomes "Steel", while one the user typed is kept; the modulus is refreshed in both
    // cases.
    if (!description.isEmpty() && (!changed || description != filledDescription_))
        return;
    d->PipeTablePipeDescription->SetAsString(material);
    filledDescription_ = material;
    // To the name to be completed, unless the user clicked elsewhere.
    if (!FocusChosen())
        SetFocus(PipeDescriptionEdit);
}

void TPipeDataForm::PostAndEditExit()
{
    db::Table* t = DMod->PipeTable;
    // On the way to Cancel the edit is dropped, not posted.
    if (t->State() != db::DataSetState::Edit || FocusTarget() == CancelBtn)
        return;
    // After a successful post the row is put back into edit, so the next field change needs no new
    // Edit().
    if (postRow())
        t->Edit();
}

void TPipeDataForm::CalcSpeedBtnClick()
{
    ShowOwned(CalcPipeWtDlg, this);
}

void TPipeDataForm::PrintPipeList1Click()
{
    // The wait cursor lasts while the preview is built.
    ui::CursorScope wait;
    PreviewPipeList(this);
}

void TPipeDataForm::PrintMarked1Click()
{
    // The marked pipes whatever the list shows, then the list as it was.
    TDMod* d = DMod;
    db::Table* t = d->PipeTable;
    const int mode = d->PipeFilterMode;
    const bool filtered = t->Filtered();
    // Mode 1 with filtering on limits the list to marked pipes, as Show Only Marked does.
    d->PipeFilterMode = 1;
    setFiltered(true);
    // The destructor runs even if the preview throws. It puts back the mode and filter flag and
    // refreshes an open table so its rows follow them again.
    struct Restore {
        int mode;
        bool filtered;
        ~Restore()
        {
            DMod->PipeFilterMode = mode;
            DMod->PipeTable->SetFiltered(filtered);
            if (DMod->PipeTable->Active())
                DMod->PipeTable->Refresh();
        }
    } restore{mode, filtered};
    PreviewPipeMarked(this);
}

void TPipeDataForm::About1Click()
{
    // The About box is shown only when a designer window is running; otherwise the item does
    // nothing.
    if (DesignerWindow* designer = RunningDesigner())
        designer->ShowAboutBox(this);
}

void TPipeDataForm::FormClose()
{
    TDMod* d = DMod;
    // Called while the hooks are still installed, so the BeforePost check still applies to
    // anything it posts.
    KeepPendingRow(d->PipeTable, QStringLiteral("pipe"));
    unhook();
    d->PipeTable->SetFiltered(false);
    d->PipeFilterMode = 6;
    d->PipeTable->Close();
    // The index is restored after the table is closed, leaving it as FormShow found it.
    d->PipeTable->SetIndexName(savedIndex_);
    d->TypeTable->Close();
    d->PipeData->AutoEdit = true;
}
