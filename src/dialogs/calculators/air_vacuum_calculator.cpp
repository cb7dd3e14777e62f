/*
 * Runs the air-vacuum calculator as a four-page notebook. All editors are bound to the current row
 * of DMod->WorkAvacTable: the first page holds job identity and pipe choice, the second the
 * draining method and pipe data, the third computed results, and the fourth the stored jobs to
 * load, delete or import. Typed values reach the working row, which the helpers in the anonymous
 * namespace post and put back in edit state. Turning to the Output page posts the row, passes its
 * fields to ComputeAirVacOrifices and writes the results into the same row. The notebook stays
 * disabled until a new, previous or imported job is opened, and shared state such as SlopeMethod,
 * insideTyped_, PageMode and CalcJobName steers the handlers between those steps.
 */
#include "dialogs/calculators/air_vacuum_calculator.h"

#include "dialogs/jobs/job_name_check.h"
#include "dialogs/jobs/save_tool_job_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "engine/air_vacuum_orifice.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/job_transfer.h"
#include "platform/report/preview.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/help.h"
#include "platform/ui/notebook.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statusbar.h"
#include "reports/air_vacuum_report.h"
#include "reports/report_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Written into DMod->ToolKind each time the form is shown.
constexpr int kAirVacTool = 6;
// Shown by nameMissing whenever a page past the first is asked for while the job name is blank.
const QString kNoName = QStringLiteral("Please enter a Job Name");

// The job on the pages lives in this table's current row; every helper and handler below reaches
// it through here.
db::Table* Work()
{
    return DMod->WorkAvacTable;
}

bool Editing(db::Table* t)
{
    // True only in Edit or Insert state, the two states in which Post or Cancel has something to
    // act on.
    return t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert;
}

// Edit state on the job's row; an empty table gets no row by this.
void EditRow()
{
    db::Table* t = Work();
    // Only an open, browsing table is switched, so calling this while already editing does
    // nothing, and a closed table is left alone.
    if (t->Active() && t->State() == db::DataSetState::Browse && !t->IsEmpty())
        t->Edit();
}

void PostRow()
{
    // Posts only while the row is being edited, so it can follow any step; a table in any other
    // state is untouched.
    if (Editing(Work()))
        Work()->Post();
}

void PostAndEdit()
{
    // Commits pending values and reopens the row, so the bound editors stay editable after a
    // commit; most handlers end with this pair.
    PostRow();
    EditRow();
}

// Settles the job's row and keeps editing it; false when there is no job yet.
bool SettleRow()
{
    // Checked first so PostAndEdit never runs on a closed or empty table.
    if (!Work()->Active() || Work()->IsEmpty())
        return false;
    PostAndEdit();
    return true;
}

void Error(const QString& text)
{
    // Every error in this form uses this one modal box with a single OK button.
    ui::MessageDlg(text, ui::MsgType::Error, ui::mbOK);
}

QToolButton* HelpButton(QWidget* parent, const char* name)
{
    // A help button carries only a "?" glyph; its help topic is attached later in the constructor
    // with OnHelp.
    auto* b = ui::Make<QToolButton>(parent, name);
    b->setText(QStringLiteral("?"));
    return b;
}

// The foot of a page: its help button on the left, `button` on the right.
QHBoxLayout* PageFoot(QWidget* page, QToolButton*& help, const char* helpName, QPushButton*& button,
                      const char* name, const QString& caption)
{
    // help and button are out-parameters: the members passed in receive the new widgets, which the
    // constructor then wires to handlers.
    auto* row = new QHBoxLayout;
    help = HelpButton(page, helpName);
    button = ui::Make<QPushButton>(page, name, caption);
    row->addWidget(help);
    // The stretch takes all spare width, so the help button sits at the left edge and `button` at
    // the right.
    row->addStretch(1);
    row->addWidget(button);
    return row;
}

// A numeric field of the working row; no value below 0 can be typed.
QLineEdit* NumberField(QWidget* parent, const char* name, const char* field, const char* mask)
{
    // Every numeric editor on the pages comes from here, so all share the binding to WorkAvacData
    // and the same lower bound; only the picture mask differs from field to field.
    auto* e = ui::Make<QLineEdit>(parent, name);
    new ui::DBNumericEdit(e, DMod->WorkAvacData, QString::fromLatin1(field),
                          ui::NumericFormat::Picture(QString::fromLatin1(mask), 0));
    return e;
}

QLineEdit* TextField(QWidget* parent, const char* name, const char* field)
{
    // Text counterpart of NumberField, bound to the same working data.
    auto* e = ui::Make<QLineEdit>(parent, name);
    new ui::DBEdit(e, DMod->WorkAvacData, QString::fromLatin1(field));
    return e;
}

// A read-only text of the output page: caption, value, unit.
void OutputRow(QGridLayout* g, QWidget* parent, const char* name, const char* caption, const char* field,
               const char* unit = "")
{
    // Each call appends at the grid's current row count, so rows appear in call order; with no
    // unit the third column still gets an empty label, which keeps the columns aligned.
    const int row = g->rowCount();
    g->addWidget(new QLabel(QString::fromLatin1(caption), parent), row, 0);
    auto* value = ui::Make<QLabel>(parent, name);
    new ui::DBText(value, DMod->WorkAvacData, QString::fromLatin1(field));
    g->addWidget(value, row, 1);
    g->addWidget(new QLabel(QString::fromLatin1(unit), parent), row, 2);
}

} // namespace

TAirVacDlg::TAirVacDlg(QWidget* owner)
    : CalculatorJobForm(owner, {"AirVacDlg", "Air-Vac Calculator", 116, {640, 560},
                                {JobCommand::SaveJob, JobCommand::Close, JobCommand::Help, JobCommand::Cancel,
                                 JobCommand::NewJob, JobCommand::PreviousJob}})
{
    // Builds the four pages in order, then wires every handler. The base receives the form name,
    // caption, a number, the default size and the job commands this form offers.
    TDMod* d = DMod;

    // Page indexes follow the AddPage order below: 0 Initial Input, 1 More Input, 2 Output, 3 Job
    // Select/Delete. OvcNotebook1PageChanged switches on these numbers.
    OvcNotebook1 = AddNotebook("OvcNotebook1");

    // ---- "&Initial Input" ----
    QWidget* p0 = OvcNotebook1->AddPage(QStringLiteral("&Initial Input"));
    auto* l0 = new QVBoxLayout(p0);
    auto* job = new QFormLayout;
    AddJobIdentFields(p0, job, d->WorkAvacData);
    DateDBPF = ui::Make<QLineEdit>(p0, "DateDBPF");
    new ui::DBDateEdit(DateDBPF, d->WorkAvacData, QStringLiteral("Date"));
    job->addRow(QStringLiteral("Date"), DateDBPF);
    JobClassDBSF = TextField(p0, "JobClassDBSF", "JobClass");
    job->addRow(QStringLiteral("Job Class"), JobClassDBSF);
    LanduserDBSF = TextField(p0, "LanduserDBSF", "Landuser");
    job->addRow(QStringLiteral("Land User"), LanduserDBSF);
    IDDBSF = TextField(p0, "IDDBSF", "ID");
    job->addRow(QStringLiteral("ID"), IDDBSF);
    JobNotesDBMemo = ui::Make<QPlainTextEdit>(p0, "JobNotesDBMemo");
    JobNotesDBMemo->setFixedHeight(50);
    new ui::DBMemo(JobNotesDBMemo, d->WorkAvacData, QStringLiteral("JobNotes"));
    job->addRow(QStringLiteral("Job Notes"), JobNotesDBMemo);
    l0->addLayout(job);

    auto* pipe = new QHBoxLayout;
    PipeSourceChkBx = ui::Make<QCheckBox>(p0, "PipeSourceChkBx", QStringLiteral("Select Pipe From Database"));
    new ui::DBCheckBox(PipeSourceChkBx, d->WorkAvacData, QStringLiteral("SelectPipeDB"));
    pipe->addWidget(PipeSourceChkBx);
    pipe->addWidget(new QLabel(QStringLiteral("Select Pipe Material Type"), p0));
    PipeMaterialSelection = ui::Make<QComboBox>(p0, "PipeMaterialSelection");
    // Editable, so a material outside the three listed can be typed; PipeMaterialSelectionExit
    // refuses any that AirVacMaterialOf does not return.
    PipeMaterialSelection->setEditable(true);
    PipeMaterialSelection->addItems({QStringLiteral("PVC"), QStringLiteral("Steel"), QStringLiteral("PE")});
    new ui::DBComboBox(PipeMaterialSelection, d->WorkAvacData, QStringLiteral("PipeMaterial"));
    pipe->addWidget(PipeMaterialSelection);
    TypeDBLookupComboBox = ui::Make<QComboBox>(p0, "TypeDBLookupComboBox");
    TypeDBLookupComboBox->setMinimumWidth(160);
    // Lists PipeType values from TypeData and stores the chosen one in the working row's PipeType
    // field; TypeDBLookupComboBoxClick then refreshes the pipe list.
    new ui::DBLookupComboBox(TypeDBLookupComboBox, d->TypeData, QStringLiteral("PipeType"),
                             QStringLiteral("PipeType"), d->WorkAvacData, QStringLiteral("PipeType"));
    pipe->addWidget(TypeDBLookupComboBox);
    l0->addLayout(pipe);

    GroupBox3 = ui::Make<QGroupBox>(p0, "GroupBox3", QStringLiteral("Select Pipe Size and Rating "));
    auto* g3 = new QVBoxLayout(GroupBox3);
    g3->addWidget(new QLabel(QStringLiteral("Double click on another pipe to select ..."), GroupBox3));
    PipeDBGrid = ui::Make<QTableView>(GroupBox3, "PipeDBGrid");
    // Shows PipeTable as filtered by PipeSourceChkBxExit; a double click copies the highlighted
    // pipe into the job in PipeDBGridDblClick.
    new ui::DBGrid(PipeDBGrid, d->PipeData,
                   {{QStringLiteral("Pipe Description"), QStringLiteral("Pipe Description"), 260, {}, true},
                    {QStringLiteral("Press Rtng (psi)"), QStringLiteral("Press Rtng (psi)"), 110, {}, true}});
    g3->addWidget(PipeDBGrid, 1);
    auto* selected = new QHBoxLayout;
    selected->addWidget(new QLabel(QStringLiteral("Selected pipe:"), GroupBox3));
    SelectedPipeLbl = ui::Make<QLabel>(GroupBox3, "SelectedPipeLbl");
    selected->addWidget(SelectedPipeLbl, 1);
    g3->addLayout(selected);
    l0->addWidget(GroupBox3, 1);
    // Moves on to More Input only when a job name is present; see Button1Click.
    Button1 = ui::Make<QPushButton>(p0, "Button1", QStringLiteral("O&K"));
    l0->addWidget(Button1, 0, Qt::AlignRight);

    // ---- "&More Input" ----
    QWidget* p1 = OvcNotebook1->AddPage(QStringLiteral("&More Input"));
    auto* l1 = new QVBoxLayout(p1);
    // Item 0 means the slope is known and the draining flow is computed. Item 1 means the draining
    // flow is typed. showDrainingMethod enables the matching editor and greys the other.
    SlopeRadioGroup = ui::Make<ui::RadioGroup>(p1, "SlopeRadioGroup",
                                               QStringLiteral("Select method of determining draining flow rate"));
    SlopeRadioGroup->SetItems({QStringLiteral("Enter known pipe slope (ft/ft)"),
                               QStringLiteral("Enter known flow rate for draining the line (gpm)")});
    l1->addWidget(SlopeRadioGroup);
    auto* flows = new QGridLayout;
    // Puts a caption and its editor side by side in the grid row given.
    auto addFlow = [&](int row, QLabel* caption, QLineEdit* field) {
        flows->addWidget(caption, row, 0);
        flows->addWidget(field, row, 1);
    };
    // The slope and draining captions are kept as members so showDrainingMethod can grey them
    // along with their editors.
    SlopeLbl = ui::Make<QLabel>(p1, "SlopeLbl", QStringLiteral("Maximum pipeline gradient along the line.  (Pipe Slope)"));
    SlopeDBNF = NumberField(p1, "SlopeDBNF", "Slope", "#.###");
    addFlow(0, SlopeLbl, SlopeDBNF);
    QDrainLbl = ui::Make<QLabel>(p1, "QDrainLbl", QStringLiteral("Design flow rate for draining the line"));
    // QDrainDBNF edits VacQ, the same field the Output page shows as the maximum pipe discharge;
    // under the slope method ComputeAirVac overwrites it.
    QDrainDBNF = NumberField(p1, "QDrainDBNF", "VacQ", "#####");
    addFlow(1, QDrainLbl, QDrainDBNF);
    OvcDbNumericField3 = NumberField(p1, "OvcDbNumericField3", "AirDen", ".####");
    addFlow(2, new QLabel(QStringLiteral("Air Density"), p1), OvcDbNumericField3);
    FillVelDBNF = NumberField(p1, "FillVelDBNF", "FillVel", "###.#");
    addFlow(3, new QLabel(QStringLiteral("Design Filling Velocity"), p1), FillVelDBNF);
    l1->addLayout(flows);

    // Editable only when the pipe is typed instead of taken from the database; PipeSourceChkBxExit
    // enables it and GroupBox3 opposite each other.
    PipeGroupBox = ui::Make<QGroupBox>(p1, "PipeGroupBox", QStringLiteral("Pipe Data"));
    auto* pd = new QFormLayout(PipeGroupBox);
    PipeDescripDBSF = TextField(PipeGroupBox, "PipeDescripDBSF", "PipeDescription");
    pd->addRow(QStringLiteral("Pipe Description"), PipeDescripDBSF);
    // DiaIn, OD and PipeWallT are kept consistent by typedPipeExit whenever one of the three loses
    // focus.
    DiaInDBNF = NumberField(PipeGroupBox, "DiaInDBNF", "DiaIn", "###.###");
    pd->addRow(QStringLiteral("Pipe Inside Diameter "), DiaInDBNF);
    ODDBNF = NumberField(PipeGroupBox, "ODDBNF", "OD", "###.##");
    pd->addRow(QStringLiteral("Pipe Outside Diameter"), ODDBNF);
    ThickDBNF = NumberField(PipeGroupBox, "ThickDBNF", "PipeWallT", "#.###");
    pd->addRow(QStringLiteral("Pipe Wall Thickness"), ThickDBNF);
    EModDBNF = NumberField(PipeGroupBox, "EModDBNF", "Modulus", "#########");
    pd->addRow(QStringLiteral("Young's Modulus for Pipe (E)"), EModDBNF);
    OvcDbNumericField2 = NumberField(PipeGroupBox, "OvcDbNumericField2", "Cfac", "###");
    pd->addRow(QStringLiteral("Hazen Williams Factor"), OvcDbNumericField2);
    OvcDbNumericField1 = NumberField(PipeGroupBox, "OvcDbNumericField1", "PoissonsRatio", "#.##");
    pd->addRow(QStringLiteral("Poissons Ratio"), OvcDbNumericField1);
    l1->addWidget(PipeGroupBox);
    l1->addLayout(PageFoot(p1, SpeedButton2, "SpeedButton2", Button2, "Button2", QStringLiteral("O&K")));

    // ---- "&Output" ----
    QWidget* p2 = OvcNotebook1->AddPage(QStringLiteral("&Output"));
    auto* l2 = new QVBoxLayout(p2);
    auto* inputs = new QGridLayout;
    OutputRow(inputs, p2, "OutPipeDescription", "Pipe Description", "PipeDescription");
    OutputRow(inputs, p2, "OutPipeMaterial", "Pipe Material", "PipeMaterial");
    OutputRow(inputs, p2, "OutDiaIn", "Pipe Inside Diameter", "DiaIn", "in");
    OutputRow(inputs, p2, "OutOD", "Pipe Outside Diameter", "OD", "in");
    OutputRow(inputs, p2, "OutPipeWallT", "Pipe Wall Thickness", "PipeWallT", "in");
    OutputRow(inputs, p2, "OutModulus", "Young's Modulus (E)", "Modulus", "psi");
    OutputRow(inputs, p2, "OutCfac", "Hazen Williams Factor", "Cfac");
    OutputRow(inputs, p2, "OutPoissonsRatio", "Poissons Ratio", "PoissonsRatio");
    OutputRow(inputs, p2, "OutAirDen", "Air Density", "AirDen", "lb/cu ft");
    OutputRow(inputs, p2, "OutFlowCoef", "Flow Coefficient", "FlowCoef");
    OutSlopeLbl = ui::Make<QLabel>(p2, "OutSlopeLbl", QStringLiteral("Pipe Slope"));
    // The row number is read before the call because OutputRow appends at the current count. The
    // slope row gets an empty caption, and OutSlopeLbl is laid over that cell so
    // showDrainingMethod can grey it.
    const int slopeRow = inputs->rowCount();
    OutputRow(inputs, p2, "OutSlope", "", "Slope", "ft/ft");
    inputs->addWidget(OutSlopeLbl, slopeRow, 0);
    l2->addLayout(inputs);
    auto* vacuum = ui::Make<QGroupBox>(p2, "VacuumGroupBox", QStringLiteral("Vacuum Relief Orifice Diameter"));
    auto* vg = new QGridLayout(vacuum);
    OutputRow(vg, vacuum, "OutVacOrifice", "Vacuum relief orifice diameter", "VacOrifice", "in");
    // Shows either the typed draining flow or, under the slope method, the one ComputeAirVac
    // computed.
    OutputRow(vg, vacuum, "OutVacQ", "at maximum pipe discharge of", "VacQ", "gpm");
    OutputRow(vg, vacuum, "OutPCollapse", "Pipe collapse pressure", "PCollapse", "psi");
    l2->addWidget(vacuum);
    auto* release = ui::Make<QGroupBox>(p2, "ReleaseGroupBox", QStringLiteral("Air Release Orifice Diameter"));
    auto* rg = new QGridLayout(release);
    OutputRow(rg, release, "OutAirRelOrifice", "Air release orifice diameter", "AirRelOrifice", "in");
    OutputRow(rg, release, "OutFillQ", "at a filling flow rate of", "FillQ", "gpm");
    OutputRow(rg, release, "OutFillVel", "Filling velocity", "FillVel", "ft/s");
    l2->addWidget(release);
    // The Detailed button prints the report and stays disabled until page 2 finds a computed
    // vacuum orifice.
    l2->addLayout(
        PageFoot(p2, Help2SpdBtn, "Help2SpdBtn", QRDetailedSpdBtn, "QRDetailedSpdBtn", QStringLiteral("Detailed")));

    // ---- "&Job Select/Delete" ----
    QWidget* p3 = OvcNotebook1->AddPage(QStringLiteral("&Job Select/Delete"));
    auto* l3 = new QVBoxLayout(p3);
    l3->addWidget(new QLabel(QStringLiteral("Select Existing Job:"), p3));
    DBGrid2 = ui::Make<QTableView>(p3, "DBGrid2");
    // Lists stored jobs from JobAvacData; the highlighted row is the job that Load and Delete act
    // on.
    new ui::DBGrid(DBGrid2, d->JobAvacData,
                   {{QStringLiteral("JobName"), QStringLiteral("JobName"), 260, {}, true},
                    {QStringLiteral("Location"), QStringLiteral("Location"), 220, {}, true}});
    l3->addWidget(DBGrid2, 1);
    // Only the move buttons are shown, so no job can be inserted or deleted here; deleting goes
    // through DeleteBitBtn and its confirmation.
    DBNavigator2 = new ui::DBNavigator(d->JobAvacData, ui::nbFirst | ui::nbPrior | ui::nbNext | ui::nbLast, p3);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    auto* b3 = new QHBoxLayout;
    b3->addWidget(DBNavigator2);
    LoadBitBtn = ui::Make<QPushButton>(p3, "LoadBitBtn", QStringLiteral("Load Job"));
    DeleteBitBtn = ui::Make<QPushButton>(p3, "DeleteBitBtn", QStringLiteral("Delete Job"));
    ImportJobBtn = ui::Make<QPushButton>(p3, "ImportJobBtn", QStringLiteral("Import Job"));
    HelpImport = HelpButton(p3, "HelpImport");
    for (QWidget* w : std::initializer_list<QWidget*>{LoadBitBtn, DeleteBitBtn, ImportJobBtn, HelpImport})
        b3->addWidget(w);
    l3->addLayout(b3);

    // Panel 0 carries the mode text set by the handlers, and panel 1 carries the job name written
    // by showJobName.
    StatusBar1 = AddStatusBar("StatusBar1", {160, 0});

    // ---- handlers ----
    OnClick(LoadBitBtn, [this] { LoadBitBtnClick(); });
    OnClick(DeleteBitBtn, [this] { DeleteBitBtnClick(); });
    OnClick(ImportJobBtn, [this] { ImportJobBtnClick(); });
    OnClick(Button1, [this] { Button1Click(); });
    OnClick(Button2, [this] { Button2Click(); });
    OnClick(QRDetailedSpdBtn, [this] { QRDetailedSpdBtnClick(); });
    OnHelp(SpeedButton2, 118);
    OnHelp(Help2SpdBtn, 119);
    OnHelp(HelpImport, 18);
    // The handler is given the page just shown, read from the notebook at the moment of the
    // change.
    Handle(OvcNotebook1, &ui::Notebook::PageChanged, [this] { OvcNotebook1PageChanged(OvcNotebook1->PageIndex()); });
    // A tab click checks the name separately from the page change.
    Handle(OvcNotebook1, &ui::Notebook::Clicked, [this] { OvcNotebook1Click(); });
    Handle(DBGrid2, &QTableView::doubleClicked, [this] { DBGrid2DblClick(); });
    Handle(PipeDBGrid, &QTableView::doubleClicked, [this] { PipeDBGridDblClick(); });
    Handle(TypeDBLookupComboBox, &QComboBox::activated, [this] { TypeDBLookupComboBoxClick(); });

    OnEnter(JobNameDBEdit, [this] { JobNameDBEditEnter(); });
    OnExit(JobNameDBEdit, [this] { JobNameDBEditExit(); });
    OnEnter(JobDesignerDBSF, [this] { JobDesignerDBSFEnter(); });
    // Leaving any of these job texts posts the row at once, so the value reaches the table even if
    // the page never changes.
    for (QWidget* w : std::initializer_list<QWidget*>{JobLocationDBSF, JobDesignerDBSF, LanduserDBSF, IDDBSF, DateDBPF})
        OnExit(w, [this] { JobTextExit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{PipeDescripDBSF, EModDBNF, OvcDbNumericField1, OvcDbNumericField2,
                                                      ThickDBNF, ODDBNF, DiaInDBNF, FillVelDBNF, OvcDbNumericField3,
                                                      SlopeDBNF, QDrainDBNF})
        OnEnter(w, [this] { DataFieldEnter(); });
    OnExit(PipeSourceChkBx, [this] { PipeSourceChkBxExit(); });
    OnExit(PipeMaterialSelection, [this] { PipeMaterialSelectionExit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{ThickDBNF, ODDBNF, DiaInDBNF})
        OnExit(w, [this] { typedPipeExit(); });
    OnExit(SlopeRadioGroup, [this] { SlopeRadioGroupExit(); });
    // A choice of method takes effect at once, not only when the group is left.
    Handle(SlopeRadioGroup, &ui::RadioGroup::Clicked, [this] { SlopeRadioGroupExit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{PipeMaterialSelection, TypeDBLookupComboBox, PipeSourceChkBx,
                                                      PipeDBGrid})
        SetEnterKey(w, ui::EnterKey::NextControl);
    // Enter in the list of stored jobs loads the highlighted one, as a double click does.
    SetEnterKey(DBGrid2, ui::EnterKey::PressTarget, LoadBitBtn);
    WatchJobEdits(OvcNotebook1, {d->WorkAvacData});
    // Of a typed pipe's two diameters, the one typed last gives the other.
    connect(ui::DBControl::Of(DiaInDBNF), &ui::DBControl::Edited, this, [this] { insideTyped_ = true; });
    // Each Edited signal overwrites the flag, so only the last diameter edited counts. For
    // example, OD 4.5 typed after inside gives a false flag, and with a 0.25 wall typedPipeExit
    // derives inside 4.0.
    connect(ui::DBControl::Of(ODDBNF), &ui::DBControl::Edited, this, [this] { insideTyped_ = false; });
}

// ---- showing and closing -------------------------------------------------------

void TAirVacDlg::FormShow()
{
    // Each showing opens an empty working table and disables the notebook, so nothing can be
    // edited until a new, previous or imported job is chosen. SaveState starts at 2, the same
    // value a freshly loaded job gets.
    TDMod* d = DMod;
    Tul->Cancelled = false;
    Tul->SaveState = 2;
    db::Table* w = Work();
    OpenEmpty(w);
    if (!d->DefSysTable->Active())
        d->DefSysTable->Open();
    // The tool number is written on every showing, whatever another form left in ToolKind.
    d->ToolKind = kAirVacTool;
    OvcNotebook1->setEnabled(false);
    StatusBar1->SetPanelText(0, QStringLiteral("Make Selection"));
}

void TAirVacDlg::FormClose()
{
    TDMod* d = DMod;
    db::Table* w = Work();
    // A normal close posts the job's last values; a cancelled one drops unposted edits. In both
    // cases the working table ends closed.
    if (!CancelPressed()) {
        PostRow();
        if (w->Active())
            w->Close();
    } else {
        if (Editing(w))
            w->Cancel();
        if (w->Active())
            w->Close();
    }
    // However it closes, the pipe lists are left as the editors expect them.
    for (db::Table* t : {d->PipeTable, d->TypeTable}) {
        // The filter is switched off before closing, so the next opener of either table sees every
        // row.
        t->SetFiltered(false);
        if (t->Active())
            t->Close();
    }
    ReleaseJob();
}

// ---- job commands --------------------------------------------------------------

void TAirVacDlg::ShowSavePrompt()
{
    // SaveTJob is opened owned by this form. SaveJobBtnClick posts before calling this and resumes
    // editing after it returns.
    ShowOwned(SaveTJob, this);
}

void TAirVacDlg::showJobName()
{
    // With the working table closed, the panel shows the caption with an empty name instead of
    // reading a field of a closed table.
    const QString name = Work()->Active() ? DMod->WorkAvacTableJobName->AsString() : QString();
    StatusBar1->SetPanelText(1, QStringLiteral("Job Name: ") + name);
}

void TAirVacDlg::NewJobBtnClick()
{
    TDMod* d = DMod;
    // When jobLetGo returns false, the job on the pages stays exactly as it was.
    if (!jobLetGo())
        return;
    // Clear for a new job, so JobNameDBEditExit announces a new name instead of asking to confirm
    // it.
    FromPrevious = false;
    OvcNotebook1->setEnabled(true);
    OvcNotebook1->SetPageIndex(0);
    // An empty CalcJobName makes JobDesignerDBSFEnter demand a name before the designer can be
    // typed.
    CalcJobName.clear();
    CalcJobNumber = 0;
    PageMode = 0;
    NameVisited = false;
    SlopeRadioGroup->SetItemIndex(0);
    showDrainingMethod(true);
    StatusBar1->SetPanelText(0, QStringLiteral("Enter job data"));
    JobTrans->CloseAllTables();
    Tul->SaveState = 0;

    db::Table* w = Work();
    OpenEmpty(w);
    // The new row is filled, posted and put back in edit before anything else runs, so the
    // handlers that test IsEmpty find a job.
    w->Append();
    // The date is stored as text, with a two-digit month and day and a four-digit year, separated
    // by slashes.
    d->WorkAvacTableDate->SetAsString(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    d->WorkAvacTableJobNumber->SetAsInteger(0);
    // Every new job starts from the local defaults, whoever closed them last.
    db::Table* defaults = d->DefLocTable;
    // Only a table this method opened is closed again, so a defaults table held open elsewhere
    // stays open.
    const bool opened = !defaults->Active();
    if (opened)
        defaults->Open();
    d->WorkAvacTableFillVel->SetValue(d->DefLocTableAVFillVel->Value());
    d->WorkAvacTablePipeMaterial->SetValue(d->DefLocTableAVPMaterial->Value());
    d->WorkAvacTableAirDen->SetValue(d->DefLocTableAVAirDen->Value());
    d->WorkAvacTableFlowCoef->SetValue(d->DefLocTableAVFlowCoef->Value());
    if (opened)
        defaults->Close();
    // A new job starts with a database pipe and the slope method, which matches item 0 set on the
    // radio group above.
    d->WorkAvacTableSelectPipeDB->SetAsBoolean(true);
    d->WorkAvacTableSlpeGiven->SetAsBoolean(true);
    w->Post();
    w->Edit();
    SelectedPipeLbl->clear();
    showJobName();
    SaveJobBtn->setEnabled(true);
    // Disabled until the Output page computes a vacuum orifice for the new job.
    QRDetailedSpdBtn->setEnabled(false);
    // With the flag false, the outside diameter is the given one until the inside diameter is
    // typed.
    insideTyped_ = false;
    // The pipe list of the default source shows at once.
    PipeSourceChkBxExit();
    SetFocus(JobNameDBEdit);
    NewJobStarted({d->WorkAvacData});
}

void TAirVacDlg::PrevJobBtnClick()
{
    if (!jobLetGo())
        return;
    // Set so that renaming a job reached from the stored list to an unknown name asks for
    // confirmation in JobNameDBEditExit.
    FromPrevious = true;
    db::Table* jobs = DMod->JobAvacTable;
    // The stored jobs are listed in the order of JobNameIndex.
    jobs->SetIndexName(QStringLiteral("JobNameIndex"));
    ReportNoPreviousJobs(jobs);
    CalcJobName.clear();
    PageMode = 0;
    OvcNotebook1->setEnabled(true);
    // Goes straight to page 3, whose page-change case opens the job table and moves to its first
    // row.
    OvcNotebook1->SetPageIndex(3);
    SetFocus(DBGrid2);
}

void TAirVacDlg::LoadBitBtnClick()
{
    TDMod* d = DMod;
    db::Table* jobs = d->JobAvacTable;
    // An empty or closed list leaves the job on the pages untouched.
    if (!jobs->Active() || jobs->IsEmpty())
        return;
    // The highlighted job's name is read once and passed to the loader.
    const QString name = d->JobAvacTableJobName->AsString();
    PostRow();   // a refused load leaves the job on the pages, what it was given last included
    // When LoadListedJob returns false, none of the page state below changes.
    if (!LoadListedJob(jobs, [&] { return JobTrans->LoadAirVacJob(name); }))
        return;
    PageMode = 0;
    StatusBar1->SetPanelText(0, QStringLiteral("Edit job data"));
    CalcJobName = Tul->JobName;
    CalcJobNumber = Tul->JobNumber;
    NameVisited = false;
    insideTyped_ = false;
    // The method of the loaded job decides how its pages compute.
    EditRow();
    showDrainingMethod(d->WorkAvacTableSlpeGiven->AsBoolean());
    SlopeRadioGroup->SetItemIndex(SlopeMethod ? 0 : 1);
    // Under the slope method VacQ is a computed value, so it is zeroed here; page 2 writes it
    // again when the pages are visited below.
    if (SlopeMethod)
        d->WorkAvacTableVacQ->SetAsFloat(0);
    OvcNotebook1->setEnabled(true);
    OvcNotebook1->SetPageIndex(0);
    // Visiting pages 1 and 2 with updates off runs their page-change work, which posts, computes
    // the results and sets the Detailed button, without showing the flips. The notebook ends on
    // the Output page.
    OvcNotebook1->setUpdatesEnabled(false);
    OvcNotebook1->SetPageIndex(1);
    OvcNotebook1->SetPageIndex(2);
    OvcNotebook1->setUpdatesEnabled(true);
    EditRow();
    // The label shows the job's own stored description, since no grid double click happened for
    // this job.
    SelectedPipeLbl->setText(d->WorkAvacTablePipeDescription->AsString());
    PipeSourceChkBxExit();
    showJobName();
    // Just loaded, the job has nothing to save until it is edited; Save Job
    // still offers its export.
    Tul->SaveState = 2;
    SaveJobBtn->setEnabled(true);
}

void TAirVacDlg::DeleteBitBtnClick()
{
    TDMod* d = DMod;
    db::Table* jobs = d->JobAvacTable;
    // Nothing listed, nothing to delete.
    if (!jobs->Active() || jobs->IsEmpty())
        return;
    // The name is used only in the question; the job is removed by the JobNumber of the
    // highlighted row.
    const QString name = d->JobAvacTableJobName->AsString();
    if (ui::MessageDlg(QStringLiteral("Do you really want to delete ") + name + QStringLiteral("?"),
                       ui::MsgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    JobTrans->RemoveAirVacJob(d->JobAvacTableJobNumber->AsInteger());
}

void TAirVacDlg::ImportJobBtnClick()
{
    TDMod* d = DMod;
    // The job on the pages is replaced: what it has unsaved is offered first.
    if (!jobLetGo() || !JobTrans->ImportAirVacJob())
        return;
    // Unlike a load, this stays on page 0 and does not visit the Output page, so results are
    // computed only when that page is turned to.
    EditRow();
    CalcJobName = Tul->JobName;
    CalcJobNumber = Tul->JobNumber;
    NameVisited = false;
    insideTyped_ = false;
    PageMode = 0;
    StatusBar1->SetPanelText(0, QStringLiteral("Edit job data"));
    showDrainingMethod(d->WorkAvacTableSlpeGiven->AsBoolean());
    SlopeRadioGroup->SetItemIndex(SlopeMethod ? 0 : 1);
    SelectedPipeLbl->setText(d->WorkAvacTablePipeDescription->AsString());
    OvcNotebook1->setEnabled(true);
    OvcNotebook1->SetPageIndex(0);
    PipeSourceChkBxExit();
    showJobName();
    SaveJobBtn->setEnabled(true);
}

void TAirVacDlg::SaveJobBtnClick()
{
    // Posts so the save dialog sees the latest values, then puts the row back in edit once
    // ShowSavePrompt returns.
    PostRow();
    ShowSavePrompt();
    EditRow();
}

// ---- pages ---------------------------------------------------------------------

bool TAirVacDlg::nameMissing()
{
    // A name of only spaces counts as missing, because it trims to empty; the user is sent back to
    // page 0 with focus in the name.
    if (!JobNameDBEdit->text().trimmed().isEmpty())
        return false;
    OvcNotebook1->SetPageIndex(0);
    Error(kNoName);
    SetFocus(JobNameDBEdit);
    return true;
}

void TAirVacDlg::OvcNotebook1Click()
{
    // Clicking any tab but the first checks for a name; the name's own page never complains.
    if (OvcNotebook1->PageIndex() != 0)
        nameMissing();
}

void TAirVacDlg::OvcNotebook1PageChanged(int page)
{
    // A job without a name is turned back to its first page by the click
    // that follows; its input and output pages have nothing to work on. The
    // list of stored jobs needs no job.
    if ((page == 1 || page == 2) && JobNameDBEdit->text().trimmed().isEmpty())
        return;
    db::Table* w = Work();
    switch (page) {
    case 0:
        // Returning to the first page resumes editing and resets PageMode to 0.
        EditRow();
        PageMode = 0;
        StatusBar1->SetPanelText(0, QStringLiteral("Edit"));
        showJobName();
        break;
    case 1:
        StatusBar1->SetPanelText(0, QStringLiteral("Edit"));
        showJobName();
        // Coming from page 0, the identity edits are posted before pipe data is typed.
        if (PageMode == 0)
            PostRow();
        EditRow();
        // Focus goes to the first editor enabled for the current pipe source: fill velocity when
        // the pipe comes from the database, whose group is then disabled, or else the pipe
        // description.
        SetFocus(DMod->WorkAvacTableSelectPipeDB->AsBoolean() ? FillVelDBNF : PipeDescripDBSF);
        PageMode = 1;
        break;
    case 2:
        // Posting first makes the typed values the ones ComputeAirVac reads. Posting again and
        // refreshing lets the read-only texts show the results it wrote.
        PostRow();
        ComputeAirVac();
        PostRow();
        if (w->Active())
            w->Refresh();
        EditRow();
        // The report prints results: none, nothing to print.
        QRDetailedSpdBtn->setEnabled(w->Active() && !w->IsEmpty() && !DMod->WorkAvacTableVacOrifice->IsNull());
        PageMode = 2;
        break;
    case 3: {
        db::Table* jobs = DMod->JobAvacTable;
        if (!jobs->Active())
            jobs->Open();
        // The job grid always opens on the first stored job.
        jobs->First();
        PageMode = 3;
        StatusBar1->SetPanelText(0, QStringLiteral("Select or delete"));
        showJobName();
        break;
    }
    default:
        break;
    }
}

void TAirVacDlg::Button1Click()
{
    // Without a name this stays on page 0; otherwise the change runs OvcNotebook1PageChanged(1).
    if (!nameMissing())
        OvcNotebook1->SetPageIndex(1);
}

void TAirVacDlg::Button2Click()
{
    // Reaching page 2 this way posts the row and computes the results.
    if (!nameMissing())
        OvcNotebook1->SetPageIndex(2);
}

// ---- job texts -----------------------------------------------------------------

void TAirVacDlg::JobNameDBEditEnter()
{
    // Marks the name as visited and opens the row so the typed name goes into it.
    NameVisited = true;
    EditRow();
}

void TAirVacDlg::JobNameDBEditExit()
{
    TDMod* d = DMod;
    db::Table* jobs = d->JobAvacTable;
    // Opened here so the check below can search the stored names.
    if (!jobs->Active())
        jobs->Open();
    // Nothing happens without a job row, or when TakeTypedJobName returns false.
    if (!Work()->Active() || Work()->IsEmpty() || !TakeTypedJobName(this, JobNameDBEdit, d->WorkAvacTableJobName))
        return;
    const QString name = d->WorkAvacTableJobName->AsString();
    if (name.isEmpty())
        return;
    // Three outcomes. An unknown name is taken as the job's new name. A stored name under the same
    // JobNumber is the job's own. A stored name under another number is refused; for example, a
    // new job has number 0, so a name stored under job 7 is rejected.
    if (!jobs->Locate(QStringLiteral("JobName"), name)) {
        // A job reached through Previous Job is renamed only after confirmation; declining returns
        // focus to the name and leaves CalcJobName as it was.
        if (FromPrevious &&
            ui::MessageDlg(QStringLiteral("Save job as: ") + name + QStringLiteral("?"), ui::MsgType::Confirmation,
                           ui::mbYesNo) != ui::mrYes) {
            SetFocus(JobNameDBEdit);
            return;
        }
        PostAndEdit();
        // SaveState gets the same value NewJobBtnClick gives a new job.
        Tul->SaveState = 0;
        if (!FromPrevious)
            ui::MessageDlg(QStringLiteral("Job will be saved as ") + name + QStringLiteral("."),
                           ui::MsgType::Information, ui::mbOK);
        showJobName();
    } else if (d->JobAvacTableJobNumber->AsInteger() == d->WorkAvacTableJobNumber->AsInteger()) {
        // The job's own name, typed again.
        NameVisited = true;
    } else {
        Error(QStringLiteral("Job name already used, please enter a unique name."));
        SetFocus(JobNameDBEdit);
        return;
    }
    // Reached only when the name was accepted; JobDesignerDBSFEnter tests this value.
    CalcJobName = d->WorkAvacTableJobName->AsString();
}

void TAirVacDlg::JobDesignerDBSFEnter()
{
    // With no accepted name, focus is sent back to the name editor before a designer can be typed.
    if (CalcJobName.isEmpty()) {
        Error(QStringLiteral("You must enter a Job Name"));
        SetFocus(JobNameDBEdit);
    }
}

void TAirVacDlg::JobTextExit()
{
    PostRow();
}

void TAirVacDlg::DataFieldEnter()
{
    EditRow();
}

// ---- the pipe ------------------------------------------------------------------

void TAirVacDlg::PipeSourceChkBxExit()
{
    TDMod* d = DMod;
    // Stops when there is no job row. Otherwise the row is posted, so the checkbox value read next
    // is the stored one.
    if (!SettleRow())
        return;
    const bool fromDatabase = d->WorkAvacTableSelectPipeDB->AsBoolean();
    // The database controls and the typed-pipe group are enabled opposite each other, and the
    // typed group is drawn blue while it is the active source.
    TypeDBLookupComboBox->setEnabled(fromDatabase);
    GroupBox3->setEnabled(fromDatabase);
    PipeGroupBox->setEnabled(!fromDatabase);
    SetCaptionActive(PipeGroupBox, !fromDatabase);
    for (QLabel* l : PipeGroupBox->findChildren<QLabel*>())
        SetCaptionActive(l, !fromDatabase);
    PipeGroupBox->setStyleSheet(fromDatabase ? QString() : QStringLiteral("QGroupBox { color: blue; }"));
    if (fromDatabase) {
        // Sizes of the listed material from 1/2 to 48 in, smallest first.
        d->TypeTable->SetFiltered(true);
        if (!d->TypeTable->Active())
            d->TypeTable->Open();
        // The material listed is the job's own type, which its box shows; a
        // job without one (or with one the list no longer has) takes the
        // first listed.
        const QString type = d->WorkAvacTablePipeType->AsString();
        if (type.isEmpty() || !d->TypeTable->Locate(QStringLiteral("PipeType"), type)) {
            d->TypeTable->First();
            d->WorkAvacTablePipeType->SetAsString(d->TypeTablePipeType->AsString());
            PostAndEdit();
        }
        // The bounds, the mode and the type located above take effect on PipeTable below, which is
        // ordered by DiaIndex.
        d->FilterLow = 0.5;
        d->FilterHigh = 48.0;
        d->PipeFilterMode = 0;
        d->PipeTable->SetFiltered(true);
        d->PipeTable->SetIndexName(QStringLiteral("DiaIndex"));
        // An open list is refreshed so its rows follow the new settings; a closed one is opened.
        if (d->PipeTable->Active())
            d->PipeTable->Refresh();
        else
            d->PipeTable->Open();
    } else {
        // A typed pipe has no type. The page turns to More Input, where the pipe data group is now
        // editable.
        d->WorkAvacTablePipeType->SetAsString(QString());
        OvcNotebook1->SetPageIndex(1);
    }
}

void TAirVacDlg::TypeDBLookupComboBoxClick()
{
    TDMod* d = DMod;
    EditRow();
    // The type is read from TypeTable's current row and posted before the pipe list is refreshed.
    d->WorkAvacTablePipeType->SetAsString(d->TypeTablePipeType->AsString());
    PostAndEdit();
    if (d->PipeTable->Active())
        d->PipeTable->Refresh();
}

void TAirVacDlg::PipeDBGridDblClick()
{
    TDMod* d = DMod;
    if (!d->PipeTable->Active() || d->PipeTable->IsEmpty())
        return;
    EditRow();
    // The outside diameter is derived, not read: inside plus two walls. For example, ID 4.0 with a
    // 0.25 wall gives OD 4.5.
    const double id = d->PipeTableIDin->AsFloat();
    const double wall = d->PipeTableWallThickin->AsFloat();
    d->WorkAvacTablePipeDescription->SetAsString(d->PipeTablePipeDescription->AsString());
    d->WorkAvacTablePipeWallT->SetAsFloat(wall);
    d->WorkAvacTableModulus->SetValue(d->PipeTableModulus->Value());
    d->WorkAvacTableOD->SetAsFloat(id + 2.0 * wall);
    d->WorkAvacTableDiaIn->SetAsFloat(id);
    SelectedPipeLbl->setText(d->PipeTablePipeDescription->AsString());
    PostAndEdit();
    // The job is marked as changed only after the new pipe has been posted.
    MarkChanged();
}

void TAirVacDlg::PipeMaterialSelectionExit()
{
    TDMod* d = DMod;
    if (!SettleRow())
        return;
    const QString material = d->WorkAvacTablePipeMaterial->AsString();
    // A known material sets the Hazen Williams factor, the modulus and Poisson's ratio together.
    // An unknown one leaves all three as they were and keeps focus in the box.
    const std::optional<AirVacMaterial> m = AirVacMaterialOf(material);
    if (!m) {
        Error(UnknownMaterialMessage(material));
        SetFocus(PipeMaterialSelection);
        return;
    }
    // ComputeAirVac later overwrites the factor and the ratio with the values from its result.
    d->WorkAvacTableCfac->SetAsFloat(m->Cfac);
    d->WorkAvacTableModulus->SetAsFloat(m->Modulus);
    d->WorkAvacTablePoissonsRatio->SetAsFloat(m->PoissonsRatio);
}

// A typed pipe keeps its two diameters two walls apart. The outside, the
// inside diameter and the wall may be typed in any order: once the wall and
// a diameter are known the other diameter follows from the one typed last,
// and a changed wall moves it again. Nothing is asked for while a value is
// still missing; the Output page names what is. A wall too thick for the
// outside diameter is refused where it was typed: the value typed is given
// back and the focus stays, so the three values always agree.
void TAirVacDlg::typedPipeExit()
{
    TDMod* d = DMod;
    // With a database pipe or no job row, the exit only posts; the diameters then came from the
    // pipe list.
    if (d->WorkAvacTableSelectPipeDB->AsBoolean() || !Work()->Active() || Work()->IsEmpty()) {
        PostAndEdit();
        return;
    }
    const double wall = d->WorkAvacTablePipeWallT->AsFloat();
    db::Field* given = insideTyped_ ? d->WorkAvacTableDiaIn : d->WorkAvacTableOD;
    // Only an outside diameter is checked: it must exceed two walls. For example, OD 0.5 with a
    // 0.25 wall is refused, because 0.5 is not above 0.5. A typed inside diameter plus walls is
    // always positive.
    if (!insideTyped_ && wall > 0 && given->AsFloat() > 0 && !(given->AsFloat() > 2.0 * wall)) {
        // The field behind the focused editor gets its old value back, and the thrown InputError
        // leaves the handler before anything is posted.
        if (ui::DBControl* typed = ui::DBControl::Of(ActiveControl()))
            if (db::Field* f = typed->Field()) f->SetValue(f->OldValue());
        throw ui::InputError(WallTooThickMessage());
    }
    PostAndEdit();
    // While the wall or the given diameter is unset or zero, nothing is derived.
    if (!(wall > 0) || given->IsNull() || !(given->AsFloat() > 0))
        return;
    // For example, OD 6.625 with a 0.28 wall gives inside 6.065; inside 6.065 with the same wall
    // gives OD 6.625.
    if (insideTyped_)
        d->WorkAvacTableOD->SetAsFloat(given->AsFloat() + 2.0 * wall);
    else
        d->WorkAvacTableDiaIn->SetAsFloat(given->AsFloat() - 2.0 * wall);
    PostAndEdit();
}

void TAirVacDlg::showDrainingMethod(bool slopeGiven)
{
    // SlopeMethod is what ComputeAirVac and the loaders read; SlopeRadioGroupExit writes it to the
    // stored SlpeGiven field.
    SlopeMethod = slopeGiven;
    for (QWidget* w : std::initializer_list<QWidget*>{SlopeLbl, SlopeDBNF, OutSlopeLbl})
        w->setEnabled(slopeGiven);
    QDrainLbl->setEnabled(!slopeGiven);
    QDrainDBNF->setEnabled(!slopeGiven);
}

void TAirVacDlg::SlopeRadioGroupExit()
{
    const int item = SlopeRadioGroup->ItemIndex();
    // With no item selected (index -1), everything is left as it is.
    if (item < 0)
        return;
    showDrainingMethod(item == 0);
    // The row is written only when the stored method differs, so merely visiting the group marks
    // nothing as changed.
    if (Work()->Active() && !Work()->IsEmpty() && DMod->WorkAvacTableSlpeGiven->AsBoolean() != SlopeMethod) {
        EditRow();
        DMod->WorkAvacTableSlpeGiven->SetAsBoolean(SlopeMethod);
        MarkChanged();
    }
}

// ---- computing and printing ----------------------------------------------------

void TAirVacDlg::ComputeAirVac()
{
    TDMod* d = DMod;
    db::Table* w = Work();
    if (!w->Active() || w->IsEmpty())
        return;
    // All inputs are read from the working row, but the draining method comes from SlopeMethod,
    // not from the stored field.
    EditRow();
    AirVacInput in;
    in.Material = d->WorkAvacTablePipeMaterial->AsString();
    in.FlowCoef = d->WorkAvacTableFlowCoef->AsFloat();
    in.AirDen = d->WorkAvacTableAirDen->AsFloat();
    in.Modulus = d->WorkAvacTableModulus->AsFloat();
    in.WallThick = d->WorkAvacTablePipeWallT->AsFloat();
    in.OD = d->WorkAvacTableOD->AsFloat();
    in.DiaIn = d->WorkAvacTableDiaIn->AsFloat();
    in.SlopeGiven = SlopeMethod;
    in.Slope = d->WorkAvacTableSlope->AsFloat();
    in.DrainQ = d->WorkAvacTableVacQ->AsFloat();
    in.FillVel = d->WorkAvacTableFillVel->AsFloat();
    const AirVacResult r = ComputeAirVacOrifices(in);
    if (!r.Problem.isEmpty()) {
        // No result is left standing for inputs it was not computed from.
        for (db::Field* f : {d->WorkAvacTablePCollapse, d->WorkAvacTableVacOrifice, d->WorkAvacTableAirRelOrifice,
                             d->WorkAvacTableFillQ})
            f->Clear();
        // VacQ is cleared only under the slope method, where it is an output; a typed draining
        // flow is kept.
        if (SlopeMethod)
            d->WorkAvacTableVacQ->Clear();
        Error(r.Problem);
        return;
    }
    // The ratio and the factor are written back from the result, replacing those set by the
    // material box or typed by hand.
    d->WorkAvacTablePoissonsRatio->SetAsFloat(r.PoissonsRatio);
    d->WorkAvacTableCfac->SetAsFloat(r.Cfac);
    if (SlopeMethod)
        d->WorkAvacTableVacQ->SetAsFloat(r.VacQ);
    d->WorkAvacTablePCollapse->SetAsFloat(r.PCollapse);
    d->WorkAvacTableVacOrifice->SetAsFloat(r.VacOrifice);
    d->WorkAvacTableAirRelOrifice->SetAsFloat(r.AirRelOrifice);
    d->WorkAvacTableFillQ->SetAsFloat(r.FillQ);
}

void TAirVacDlg::QRDetailedSpdBtnClick()
{
    // The wait cursor lasts until this method returns, preview included.
    ui::CursorScope wait;
    // Posted so the report reads the current values; the working table is opened if it was closed.
    PostRow();
    if (!Work()->Active())
        Work()->Open();
    reports::OpenedForms forms;
    // forms creates QRAirvac owned by this form, and its QuickRepAirvac is what the preview shows.
    forms.Create(QRAirvac, this);
    report::Preview(QRAirvac->QuickRepAirvac, this);
}
