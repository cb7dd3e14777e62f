/*
 * Builds and runs the stockwater calculator: four notebook pages bound to the working stockwater
 * table, the livestock-type table and the stored-jobs table. A job comes from New Job (filled from
 * the local defaults), from the stored list, or from Import. Each of these ends in
 * SyncChoicesFromJob, which sets the radio groups from the job and fills a null water a head or
 * spacing from the job's livestock type. The More Input page and the radio groups write type-based
 * values into the working row. Opening Output feeds the working row to StockWaterRequirement and
 * writes the flow rates and storage back. Almost every change is bracketed by postWork and
 * editWork, so the working row is stored after each step and then reopened for typing.
 */
#include "dialogs/calculators/stock_water_calculator.h"

#include "dialogs/jobs/job_name_check.h"
#include "dialogs/jobs/save_tool_job_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "engine/stock_water_requirement.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/job_transfer.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/help.h"
#include "platform/ui/notebook.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statusbar.h"
#include "reports/stock_water_report.h"

#include <QDate>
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

// Indices follow the order in which the constructor adds the pages. OvcNotebook1PageChanged sends
// any index past kOutput to its default branch, which is the job list.
enum Page { kInitialInput = 0, kMoreInput = 1, kOutput = 2, kJobSelect = 3 };

// editWork and postWork check this, so Edit is called only on a row at rest and Post only on a row
// being changed.
bool Editing(db::Table* t)
{
    return t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert;
}

QToolButton* HelpButton(QWidget* parent, const char* name, const QString& hint)
{
    // Only the button is built here. Its help topic is attached in the constructor through OnHelp.
    auto* b = ui::Make<QToolButton>(parent, name);
    b->setText(QStringLiteral("?"));
    b->setToolTip(hint);
    return b;
}

// A caption with a livestock type after it and the page's help button at the end.
QHBoxLayout* TypeLine(QWidget* page, const QString& caption, QLabel* type, QToolButton* help)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, page));
    // Stretch 1 gives the livestock-type label all spare width, which keeps the help button at the
    // right edge of the row.
    row->addWidget(type, 1);
    row->addWidget(help);
    return row;
}

// A caption, then the widget, then an optional unit, on one row of a grid.
void AddRow(QGridLayout* grid, int row, const QString& caption, QWidget* w, const QString& unit = QString())
{
    // The caption and unit labels take the widget's parent. The widget must therefore already be
    // created on its page or group box before it is passed in, as every caller does through
    // ui::Make.
    grid->addWidget(new QLabel(caption, w->parentWidget()), row, 0);
    grid->addWidget(w, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, w->parentWidget()), row, 2);
}

QLineEdit* NumberField(QWidget* parent, const char* name, const char* field, const char* mask)
{
    auto* e = ui::Make<QLineEdit>(parent, name);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Head counts, hours, days and gallons are never negative.
    new ui::DBNumericEdit(e, DMod->WorkSWaterData, QString::fromLatin1(field),
                          ui::NumericFormat::Picture(QString::fromLatin1(mask), 0));
    return e;
}

// As many characters as its field holds: the binding says how many.
QLineEdit* TextField(QWidget* parent, const char* name, const char* field)
{
    auto* e = ui::Make<QLineEdit>(parent, name);
    new ui::DBEdit(e, DMod->WorkSWaterData, QString::fromLatin1(field));
    return e;
}

QPlainTextEdit* MemoField(QWidget* parent, const char* name, const char* field, bool readOnly)
{
    // The fixed height keeps the four memos of a page in a compact two-by-two block.
    auto* m = ui::Make<QPlainTextEdit>(parent, name);
    m->setFixedHeight(54);
    auto* binding = new ui::DBMemo(m, DMod->WorkSWaterData, QString::fromLatin1(field));
    // Read-only is set on both the widget and its binding. The Output page's copies of the notes
    // therefore display the job's text without editing it.
    if (readOnly) {
        m->setReadOnly(true);
        binding->SetReadOnly(true);
    }
    return m;
}

QLabel* WorkText(QWidget* parent, const char* name, const char* field)
{
    auto* l = ui::Make<QLabel>(parent, name);
    // Plain text keeps stored values such as job text from being read as rich-text markup.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    new ui::DBText(l, DMod->WorkSWaterData, QString::fromLatin1(field));
    return l;
}

// The stock-type row's water a head under conventional (or intensive) grazing.
double TypeWater(bool conventional)
{
    // The value comes from whichever livestock-type row is current. chooseFromType and
    // SyncChoicesFromJob position that row with findStock first; the More Input page uses the row
    // the grid highlights.
    return (conventional ? DMod->StockTypeTableConvGpd : DMod->StockTypeTableIntGpd)->AsFloat();
}

// The stock-type row's watering-site spacing on rough (or gentle) terrain.
double TypeSpacing(bool rough)
{
    // Like TypeWater, this reads the current livestock-type row. The caller must position that row
    // first.
    return (rough ? DMod->StockTypeTableRoughSpcing : DMod->StockTypeTableGentleSpcng)->AsFloat();
}

} // namespace

TStockCalcDlg::TStockCalcDlg(QWidget* owner)
    : CalculatorJobForm(owner, {"StockCalcDlg", "Stockwater Calculator", 67, {900, 640},
                                {JobCommand::Close, JobCommand::Cancel, JobCommand::NewJob, JobCommand::PreviousJob,
                                 JobCommand::SaveJob, JobCommand::Help}})
{
    // All four pages are built before any handler is wired, because the lambdas and the focus
    // lists below refer to widgets from every page.
    TDMod& d = *DMod;

    SetCancelButton(CancelBtn);

    OvcNotebook1 = AddNotebook("OvcNotebook1");
    // Panel 0 carries the current activity and panel 1 the job name, as setStatus writes them.
    StatusBar1 = AddStatusBar("StatusBar1", {200, 0});

    // ---- Initial Input ----
    QWidget* p0 = OvcNotebook1->AddPage(QStringLiteral("&Initial Input"));
    auto* g0 = new QGridLayout(p0);
    // The shared job fields fill the first grid rows, so this page's own rows start at row 3.
    AddJobIdentFields(p0, g0, d.WorkSWaterData);
    LanduserDBSF = TextField(p0, "LanduserDBSF", "Landuser");
    AddRow(g0, 3, QStringLiteral("Landuser"), LanduserDBSF);
    IDdbsf = TextField(p0, "IDdbsf", "ID");
    AddRow(g0, 4, QStringLiteral("ID"), IDdbsf);
    DateDBPF = ui::Make<QLineEdit>(p0, "DateDBPF");
    new ui::DBDateEdit(DateDBPF, d.WorkSWaterData, QStringLiteral("Date"));
    DateDBPF->setFocusPolicy(Qt::ClickFocus);   // Tab passes it by
    AddRow(g0, 5, QStringLiteral("Date"), DateDBPF);
    g0->addWidget(new QLabel(QStringLiteral("Select Type of Stock or Edit Data"), p0), 6, 0, 1, 3);
    DBGrid1 = ui::Make<QTableView>(p0, "DBGrid1");
    // The grid is editable. The livestock rows are the source of the type-based water a head and
    // spacing, so edits made here change what later type choices copy into a job.
    auto* stockGrid = new ui::DBGrid(DBGrid1, d.StockTypeData,
                                     {{QStringLiteral("LivestockType"), QStringLiteral("Type of Livestock"), 170},
                                      {QStringLiteral("ConvGpd"), QStringLiteral("Conventional GPD"), 110},
                                      {QStringLiteral("IntGpd"), QStringLiteral("Intensive GPD"), 100},
                                      {QStringLiteral("RoughSpcing"), QStringLiteral("Rough Terrain Miles"), 130},
                                      {QStringLiteral("GentleSpcng"), QStringLiteral("Gentle Terrain Miles"), 130}});
    stockGrid->SetReadOnly(false);
    g0->addWidget(DBGrid1, 7, 0, 1, 3);
    // The navigator moves the same livestock-type cursor as the grid. The label beside it shows
    // that row's type, which More Input takes as the selection.
    DBNavigator1 = new ui::DBNavigator(d.StockTypeData, ui::nbAllButtons, p0);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBText1 = ui::Make<QLabel>(p0, "DBText1");
    new ui::DBText(DBText1, d.StockTypeData, QStringLiteral("LivestockType"));
    SpeedButton1 = HelpButton(p0, "SpeedButton1", QStringLiteral("Help"));
    QHBoxLayout* selected = TypeLine(p0, QStringLiteral("Selected Stock: "), DBText1, SpeedButton1);
    selected->insertWidget(0, DBNavigator1);
    g0->addLayout(selected, 8, 0, 1, 3);

    // ---- More Input ----
    QWidget* p1 = OvcNotebook1->AddPage(QStringLiteral("&More Input"));
    auto* g1 = new QGridLayout(p1);
    NoStockNF = NumberField(p1, "NoStockNF", "MaxLivestock", "#####");
    AddRow(g1, 0, QStringLiteral("Maximum Number of Livestock"), NoStockNF);
    OvcDbNumericField3 = NumberField(p1, "OvcDbNumericField3", "HrDelivery", "##");
    AddRow(g1, 1, QStringLiteral("Desired Hours/Day for Delivery"), OvcDbNumericField3, QStringLiteral("Hrs"));
    auto* dates = new QHBoxLayout;
    OvcDbSimpleField1 = TextField(p1, "OvcDbSimpleField1", "DateStart");
    OvcDbSimpleField2 = TextField(p1, "OvcDbSimpleField2", "DateEnd");
    dates->addWidget(new QLabel(QStringLiteral("Start"), p1));
    dates->addWidget(OvcDbSimpleField1);
    dates->addWidget(new QLabel(QStringLiteral("End"), p1));
    dates->addWidget(OvcDbSimpleField2);
    g1->addWidget(new QLabel(QStringLiteral("Dates Stock Will Be in Field"), p1), 2, 0);
    g1->addLayout(dates, 2, 1, 1, 2);
    OvcDbNumericField5 = NumberField(p1, "OvcDbNumericField5", "PctSpill", "##.#");
    AddRow(g1, 3, QStringLiteral("Percent Added for Tank Spillage"), OvcDbNumericField5, QStringLiteral("Percent"));
    OvcDbNumericField4 = NumberField(p1, "OvcDbNumericField4", "StorageTime", "###");
    AddRow(g1, 4, QStringLiteral("Desired Reserve Storage Days"), OvcDbNumericField4, QStringLiteral("Days"));
    SysRadioGp = ui::Make<ui::RadioGroup>(p1, "SysRadioGp", QStringLiteral("Grazing System Type"));
    // The order of the items matters. chooseFromType and SyncChoicesFromJob treat index 0 as
    // conventional grazing and index 1 as intensive. The terrain group likewise puts rough at 0
    // and gentle at 1.
    SysRadioGp->SetItems({kConventionalGrazing, kIntensiveGrazing});
    TerrainRadioGp = ui::Make<ui::RadioGroup>(p1, "TerrainRadioGp", QStringLiteral("Terrain Relief"));
    TerrainRadioGp->SetItems({kRoughTerrain, kGentleTerrain});
    QualRadioGp = ui::Make<ui::RadioGroup>(p1, "QualRadioGp", QStringLiteral("Water Quality (TDS Salinity)"));
    QStringList classes;
    // Each item's index is its water-quality class. The same index goes to WaterQualityText and
    // WaterQualityRecommendation in QualRadioGpClick, and comes back from WaterQualityClassOf in
    // SyncChoicesFromJob.
    for (int i = 0; i < kWaterQualityClasses; ++i)
        classes << WaterQualityText(i);
    QualRadioGp->SetItems(classes);
    auto* choices = new QHBoxLayout;
    choices->addWidget(SysRadioGp);
    choices->addWidget(TerrainRadioGp);
    choices->addWidget(QualRadioGp);
    g1->addLayout(choices, 5, 0, 1, 4);
    OvcDbNumericField2 = NumberField(p1, "OvcDbNumericField2", "WaterPHead", "###.#");
    AddRow(g1, 6, QStringLiteral("Water Requirements per head"), OvcDbNumericField2, QStringLiteral("Gallons per Day"));
    OvcDbNumericField6 = NumberField(p1, "OvcDbNumericField6", "WaterSpacing", "##.#");
    AddRow(g1, 7, QStringLiteral("Maximum Water Spacing"), OvcDbNumericField6, QStringLiteral("Miles"));
    auto* memos = new QGridLayout;
    DBMemo1 = MemoField(p1, "DBMemo1", "JobNotes", false);
    DBMemo2 = MemoField(p1, "DBMemo2", "OtherSources", false);
    DBMemo3 = MemoField(p1, "DBMemo3", "Dependability", false);
    // Memo1 has no binding. It only shows the recommendation text that QualRadioGpClick and
    // SyncChoicesFromJob put into it. The stored copy is the job's QualComment, shown on Output.
    Memo1 = ui::Make<QPlainTextEdit>(p1, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(54);
    const QString memoCaptions[] = {QStringLiteral("Job Notes"), QStringLiteral("Other Sources of Water in Field"),
                                    QStringLiteral("Dependability of Water Sources"),
                                    QStringLiteral("Water Quality Recommendations")};
    QPlainTextEdit* memoFields[] = {DBMemo1, DBMemo2, DBMemo3, Memo1};
    for (int i = 0; i < 4; ++i) {
        // The four memos form a two-by-two block, each with its caption above it. For example, i =
        // 3 puts the caption in row 2, column 1 and the memo in row 3, column 1.
        memos->addWidget(new QLabel(memoCaptions[i], p1), (i / 2) * 2, i % 2);
        memos->addWidget(memoFields[i], (i / 2) * 2 + 1, i % 2);
    }
    g1->addLayout(memos, 8, 0, 1, 4);
    DBText2 = WorkText(p1, "DBText2", "LivestockType");
    SpeedButton2 = HelpButton(p1, "SpeedButton2", QStringLiteral("Help"));
    g1->addLayout(TypeLine(p1, QStringLiteral("Stock Type:"), DBText2, SpeedButton2), 9, 0, 1, 4);

    // ---- Output ----
    QWidget* p2 = OvcNotebook1->AddPage(QStringLiteral("&Output"));
    auto* g2 = new QGridLayout(p2);
    // Each entry becomes one bold label bound to the working field of the same name. Together they
    // echo the job's inputs on the Output page.
    const struct {
        const char* caption;
        const char* name;
        const char* field;
    } inputs[] = {
        {"Stock Type:", "DBText3", "LivestockType"},
        {"Maximum Number of Livestock:", "DBText4", "MaxLivestock"},
        {"Start:", "DBText5", "DateStart"},
        {"End:", "DBText6", "DateEnd"},
        {"Water Requirements per head (GPD):", "DBText8", "WaterPHead"},
        {"Desired Hours/Day for Delivery:", "DBText9", "HrDelivery"},
        {"Desired Reserve Storage Days:", "DBText10", "StorageTime"},
        {"Percent Added for Tank spillage:", "DBText11", "PctSpill"},
        {"Grazing System Type:", "DBText12", "SystemType"},
        {"Terrain Relief:", "DBText13", "Terrain"},
        {"Water Quality (Salinity):", "DBText14", "WaterQuality"},
    };
    int row = 0;
    for (const auto& in : inputs) {
        // A heading row is inserted before the start date, which pushes every later input down one
        // row. The eleven inputs plus the heading leave row at 12 after the loop.
        if (QLatin1String(in.field) == QLatin1String("DateStart"))
            g2->addWidget(new QLabel(QStringLiteral("Dates Stock Will be in Field"), p2), row++, 0);
        AddRow(g2, row++, QString::fromLatin1(in.caption), WorkText(p2, in.name, in.field));
    }
    // The result group sits in column 3 across rows 0 to 5, beside the echoed inputs.
    auto* out = ui::Make<QGroupBox>(p2, "OutputGroup", QStringLiteral("Output"));
    auto* go = new QGridLayout(out);
    MinGpmText = WorkText(out, "MinGpmText", "MinGpm");
    AddRow(go, 0, QStringLiteral("Minimum Required Pipeline  Flow Rate:"), MinGpmText, QStringLiteral("gpm"));
    DesignGpmText = WorkText(out, "DesignGpmText", "DesignGpm");
    AddRow(go, 1, QStringLiteral("Design Pipeline Flow Rate:"), DesignGpmText, QStringLiteral("gpm"));
    StorageReserveText = WorkText(out, "StorageReserveText", "StorageReserve");
    AddRow(go, 2, QStringLiteral("Minimum Required Storage Tank Capacity:"), StorageReserveText,
           QStringLiteral("gallons"));
    WaterSpacingText = WorkText(out, "WaterSpacingText", "WaterSpacing");
    AddRow(go, 3, QStringLiteral("Maximum Watering Site Spacing:"), WaterSpacingText, QStringLiteral("miles"));
    for (QLabel* l : {MinGpmText, DesignGpmText, StorageReserveText, WaterSpacingText})
        l->setMinimumWidth(90);
    g2->addWidget(out, 0, 3, 6, 1);
    g2->setColumnStretch(3, 1);
    // The first three memos repeat the More Input notes read-only. The water-quality
    // recommendation stays editable here, and SyncChoicesFromJob keeps whatever the user leaves in
    // it.
    DBMemo4 = MemoField(p2, "DBMemo4", "JobNotes", true);
    DBMemo5 = MemoField(p2, "DBMemo5", "OtherSources", true);
    DBMemo6 = MemoField(p2, "DBMemo6", "Dependability", true);
    DBMemo7 = MemoField(p2, "DBMemo7", "QualComment", false);
    const QString outCaptions[] = {QStringLiteral("Job Notes:"), QStringLiteral("Other Souces of Water in Field"),
                                   QStringLiteral("Dependability of Water Sources"),
                                   QStringLiteral("Water Quality Recommendations")};
    QPlainTextEdit* outMemos[] = {DBMemo4, DBMemo5, DBMemo6, DBMemo7};
    for (int i = 0; i < 4; ++i) {
        // The memos stack below the result group in column 3. For example, i = 0 gives caption row
        // 6 and memo row 7, and i = 3 gives caption row 12 and memo row 13.
        g2->addWidget(new QLabel(outCaptions[i], p2), 6 + i * 2, 3);
        g2->addWidget(outMemos[i], 7 + i * 2, 3);
    }
    auto* reportPanel = new QHBoxLayout;
    QRDetailedSpdBtn = ui::Make<QToolButton>(p2, "QRDetailedSpdBtn");
    QRDetailedSpdBtn->setText(QStringLiteral("Detailed"));
    QRDetailedSpdBtn->setToolTip(QStringLiteral("Report"));
    SpeedButton3 = HelpButton(p2, "SpeedButton3", QStringLiteral("Help"));
    reportPanel->addWidget(QRDetailedSpdBtn);
    reportPanel->addWidget(SpeedButton3);
    reportPanel->addStretch(1);
    // With row at 12, the report buttons go into row 13 under the echoed inputs, sharing that row
    // with the last memo in column 3.
    g2->addLayout(reportPanel, row + 1, 0, 1, 3);

    // ---- Job Select/Delete ----
    QWidget* p3 = OvcNotebook1->AddPage(QStringLiteral("&Job Select/Delete"));
    auto* g3 = new QVBoxLayout(p3);
    auto* picked = new QHBoxLayout;
    picked->addWidget(new QLabel(QStringLiteral("Select Existing Job:"), p3));
    DBText7 = ui::Make<QLabel>(p3, "DBText7");
    DBText7->setTextFormat(Qt::PlainText);
    new ui::DBText(DBText7, d.JobSWaterData, QStringLiteral("JobName"));
    picked->addWidget(DBText7, 1);
    g3->addLayout(picked);
    // A list to pick from: stored jobs change only through load, save and delete.
    DBGrid2 = ui::Make<QTableView>(p3, "DBGrid2");
    new ui::DBGrid(DBGrid2, d.JobSWaterData,
                   {{QStringLiteral("JobName"), QStringLiteral("JobName"), 280, {}, true},
                    {QStringLiteral("Location"), QStringLiteral("Location"), 280, {}, true}});
    g3->addWidget(DBGrid2, 1);
    auto* jobButtons = new QHBoxLayout;
    LoadBitBtn = ui::Make<QPushButton>(p3, "LoadBitBtn", QStringLiteral("Load Job"));
    DeleteBitBtn = ui::Make<QPushButton>(p3, "DeleteBitBtn", QStringLiteral("Delete Job"));
    ImportJobBtn = ui::Make<QPushButton>(p3, "ImportJobBtn", QStringLiteral("Import Job"));
    HelpImport = HelpButton(p3, "HelpImport", QStringLiteral("Help on Import"));
    // The explicit initializer_list type is needed because the list mixes QPushButton and
    // QToolButton pointers, which a plain braced list cannot deduce into one element type.
    for (QWidget* w : std::initializer_list<QWidget*>{LoadBitBtn, DeleteBitBtn, ImportJobBtn, HelpImport})
        jobButtons->addWidget(w);
    jobButtons->addStretch(1);
    g3->addLayout(jobButtons);

    // ---- handlers ----
    OnHelp(SpeedButton1, 113);
    // The More Input and Output help buttons open the same topic.
    OnHelp(SpeedButton2, 69);
    OnHelp(SpeedButton3, 69);
    OnClick(QRDetailedSpdBtn, [this] { QRDetailedSpdBtnClick(); });
    // The stored-job page.
    OnHelp(HelpImport, 18);
    OnClick(LoadBitBtn, [this] { LoadBitBtnClick(); });
    OnClick(DeleteBitBtn, [this] { DeleteBitBtnClick(); });
    OnClick(ImportJobBtn, [this] { ImportJobBtnClick(); });
    // The handler receives the index of the page just shown. Every page's setup, and Output's
    // computation, runs from there.
    Handle(OvcNotebook1, &ui::Notebook::PageChanged, [this] { OvcNotebook1PageChanged(OvcNotebook1->PageIndex()); });
    Handle(OvcNotebook1, &ui::Notebook::Clicked, [this] { OvcNotebook1Click(); });
    Handle(SysRadioGp, &ui::RadioGroup::Clicked, [this] { SysRadioGpClick(); });
    Handle(TerrainRadioGp, &ui::RadioGroup::Clicked, [this] { TerrainRadioGpClick(); });
    Handle(QualRadioGp, &ui::RadioGroup::Clicked, [this] { QualRadioGpClick(); });
    Handle(DBGrid2, &QTableView::clicked, [this] { DBGrid2CellClick(); });
    Handle(DBGrid2, &QTableView::doubleClicked, [this] { DBGrid2DblClick(); });

    OnExit(JobNameDBEdit, [this] { JobNameDBEditExit(); });
    OnEnter(JobLocationDBSF, [this] { JobLocationDBSFEnter(); });
    OnEnter(JobDesignerDBSF, [this] { JobDesignerDBSFEnter(); });
    for (QWidget* w : {JobLocationDBSF, JobDesignerDBSF, LanduserDBSF, IDdbsf})
        OnExit(w, [this] { postWork(); });
    OnExit(DateDBPF, [this] { DateDBPFExit(); });
    // Entering any More Input field puts the working row into edit, so typing goes straight into
    // the record. The unbound Memo1 is listed too, so focusing it also opens the record.
    for (QWidget* w : std::initializer_list<QWidget*>{NoStockNF, OvcDbNumericField3, OvcDbSimpleField1,
                                                      OvcDbSimpleField2, OvcDbNumericField5, OvcDbNumericField4,
                                                      OvcDbNumericField2, OvcDbNumericField6, DBMemo1, DBMemo2,
                                                      DBMemo3, Memo1})
        OnEnter(w, [this] { editWork(); });
    for (QWidget* w : {DBMemo1, DBMemo2, DBMemo3})
        OnExit(w, [this] {
            // The memo's text is posted, and the row is reopened at once for the next field.
            postWork();
            editWork();
        });
    // Enter moves on in the memos and the stock grid as in the fields.
    for (QWidget* w : std::initializer_list<QWidget*>{DBMemo1, DBMemo2, DBMemo3, Memo1, DBGrid1})
        SetEnterKey(w, ui::EnterKey::NextControl);
    // Enter in the list of stored jobs loads the highlighted one, as a double click does.
    SetEnterKey(DBGrid2, ui::EnterKey::PressTarget, LoadBitBtn);
    WatchJobEdits(OvcNotebook1, {d.WorkSWaterData});
}

// ---- small steps ------------------------------------------------------------

void TStockCalcDlg::editWork()
{
    db::Table* work = DMod->WorkSWaterTable;
    // A closed table is left alone. An open row is put into edit only if it is not already being
    // changed.
    if (work->Active() && !Editing(work))
        work->Edit();
}

void TStockCalcDlg::postWork()
{
    db::Table* work = DMod->WorkSWaterTable;
    // The row is posted only while it is being changed, so calling this repeatedly between edits
    // is harmless.
    if (work->Active() && Editing(work))
        work->Post();
}

void TStockCalcDlg::findStock()
{
    db::Table* stock = DMod->StockTypeTable;
    // The livestock table is opened on first use. An open table keeps its cursor until Locate
    // moves it.
    if (!stock->Active())
        stock->Open();
    // No row of that type: the cursor stays, and its row's values are used.
    stock->Locate(QStringLiteral("LivestockType"), SelectedStock);
}

void TStockCalcDlg::setStatus(const QString& what)
{
    StatusBar1->SetPanelText(0, what);
    // The job name is read from the working row, so it shows the value as stored or as last typed.
    StatusBar1->SetPanelText(1, QStringLiteral("Job Name: ") + DMod->WorkSWaterTableJobName->AsString());
}

void TStockCalcDlg::ShowSavePrompt()
{
    // The save prompt is shown with this dialog as its owner.
    ShowOwned(SaveTJob, this);
}

// ---- the form ---------------------------------------------------------------

void TStockCalcDlg::FormShow()
{
    // Showing the dialog clears any earlier cancel flag and sets the save state before a job
    // exists.
    Tul->Cancelled = false;
    Tul->SaveState = 2;
    db::Table* work = DMod->WorkSWaterTable;
    OpenEmpty(work);
    DMod->ToolKind = 5;
    // The pages stay disabled until New Job or Previous Job enables them, so nothing is typed into
    // the empty working table first.
    OvcNotebook1->setEnabled(false);
    StatusBar1->SetPanelText(0, QStringLiteral("Make Selection"));
}

void TStockCalcDlg::FormClose()
{
    db::Table* work = DMod->WorkSWaterTable;
    // A cancel drops the unposted edit. Any other close posts it and closes the livestock table.
    // The job is released in both cases.
    if (CancelPressed()) {
        if (work->Active() && Editing(work))
            work->Cancel();
    } else {
        postWork();
        if (DMod->StockTypeTable->Active())
            DMod->StockTypeTable->Close();
    }
    ReleaseJob();
}

// ---- pages ------------------------------------------------------------------

void TStockCalcDlg::OvcNotebook1PageChanged(int index)
{
    TDMod& d = *DMod;
    db::Table* work = d.WorkSWaterTable;
    switch (index) {
    case kInitialInput:
        editWork();
        // LastPage records where the user came from. More Input uses it to post only what was
        // typed on Initial Input.
        LastPage = kInitialInput;
        setStatus(QStringLiteral("Edit"));
        SetFocus(JobLocationDBSF);
        break;
    case kMoreInput: {
        setStatus(QStringLiteral("Edit"));
        // Only an arrival from Initial Input posts first. Other pages store their own changes as
        // they go.
        if (LastPage == kInitialInput)
            postWork();
        editWork();
        // A livestock type newly highlighted gives the water a head and the
        // spacing; the job's own values, typed or stored, stay otherwise.
        db::Table* stock = d.StockTypeTable;
        if (!stock->Active())
            stock->Open();
        // If the working table is closed or the livestock table has no rows, the job keeps its
        // type and values. Example: a job of one type meets the grid on a different type, so
        // newType is true, and both the spacing and the water a head are replaced with that row's
        // values for the job's terrain and grazing system.
        if (work->Active() && !stock->IsEmpty()) {
            const QString type = d.StockTypeTableLivestockType->AsString();
            const bool newType = type != d.WorkSWaterTableLivestockType->AsString();
            SelectedStock = type;
            d.WorkSWaterTableLivestockType->SetAsString(type);
            if (newType || d.WorkSWaterTableWaterSpacing->IsNull())
                d.WorkSWaterTableWaterSpacing->SetAsFloat(TypeSpacing(IsRoughTerrain(d.WorkSWaterTableTerrain->AsString())));
            if (newType || d.WorkSWaterTableWaterPHead->IsNull())
                d.WorkSWaterTableWaterPHead->SetAsFloat(
                    TypeWater(IsConventionalGrazing(d.WorkSWaterTableSystemType->AsString())));
        }
        // The copied type values are posted before typing starts, then the row is reopened for the
        // page's fields.
        postWork();
        editWork();
        SetFocus(NoStockNF);
        LastPage = kMoreInput;
        break;
    }
    case kOutput:
        // Output's results are recomputed each time the page opens, so they always follow the
        // current inputs.
        computeOutput();
        break;
    default: {
        db::Table* jobs = d.JobSWaterTable;
        if (!jobs->Active())
            jobs->Open();
        // The list starts on the first stored job, which is the one Load takes unless another row
        // is picked.
        jobs->First();
        LastPage = kJobSelect;
        setStatus(QStringLiteral("Select or delete"));
        break;
    }
    }
}

void TStockCalcDlg::computeOutput()
{
    TDMod& d = *DMod;
    db::Table* work = d.WorkSWaterTable;
    // The working table is opened if it is closed, so the fields below can be read.
    if (!work->Active())
        work->Open();
    // A livestock count of zero, which is what InitNewStockJob leaves, sends the user back to the
    // More Input page to enter it.
    if (d.WorkSWaterTableMaxLivestock->AsFloat() == 0) {
        OvcNotebook1->SetPageIndex(kMoreInput);
        ui::MessageDlg(QStringLiteral("Please enter Data on the 'More Input' page."), ui::MsgType::Error, ui::mbOK);
        SetFocus(NoStockNF);
    } else if (!(d.WorkSWaterTableHrDelivery->AsFloat() > 0)) {
        // The design flow spreads the day's water over these hours: none
        // gives no design flow, rather than a division by zero.
        OvcNotebook1->SetPageIndex(kMoreInput);
        ui::MessageDlg(QStringLiteral("Please enter the Desired Hours/Day for Delivery on the 'More Input' page."),
                       ui::MsgType::Error, ui::mbOK);
        SetFocus(OvcDbNumericField3);
    }
    // Pending edits are posted before the inputs are read. The row is reopened only to write the
    // three results.
    postWork();
    StockWaterInput in;
    in.head = d.WorkSWaterTableMaxLivestock->AsFloat();
    in.gallonsPerHead = d.WorkSWaterTableWaterPHead->AsFloat();
    in.pctSpill = d.WorkSWaterTablePctSpill->AsFloat();
    in.hoursDelivery = d.WorkSWaterTableHrDelivery->AsFloat();
    in.storageDays = d.WorkSWaterTableStorageTime->AsFloat();
    const StockWaterResult r = StockWaterRequirement(in);
    editWork();
    d.WorkSWaterTableMinGpm->SetAsFloat(r.minGpm);
    // Without a design flow the field is cleared, so Output shows a blank instead of a value left
    // from earlier hours.
    if (r.designGpm)
        d.WorkSWaterTableDesignGpm->SetAsFloat(*r.designGpm);
    else
        d.WorkSWaterTableDesignGpm->Clear();
    d.WorkSWaterTableStorageReserve->SetAsFloat(r.storageReserve);
    postWork();
    // The refresh makes the bound result labels show the newly posted values.
    work->Refresh();
    LastPage = kOutput;
}

void TStockCalcDlg::OvcNotebook1Click()
{
    // Every page other than Initial Input needs a job name. The edit's text is checked directly,
    // so a name typed but not yet posted counts.
    if (OvcNotebook1->PageIndex() != kInitialInput) {
        if (JobNameDBEdit->text().isEmpty()) {
            OvcNotebook1->SetPageIndex(kInitialInput);
            ui::MessageDlg(QStringLiteral("Please enter a Job Name"), ui::MsgType::Error, ui::mbOK);
            SetFocus(JobNameDBEdit);
        }
    } else {
        SetFocus(JobLocationDBSF);
    }
}

// ---- choices ----------------------------------------------------------------

void TStockCalcDlg::chooseFromType(int item, db::Field* choice, const QString& text0, const QString& text1,
                                   db::Field* value, double (*fromType)(bool first))
{
    // The row is posted and reopened before the change, and again after it, so the choice is
    // stored on its own.
    postWork();
    editWork();
    // The cursor moves to the job's livestock type, so the value comes from that type and not from
    // whatever row the grid shows.
    findStock();
    // Any other index, such as -1 when nothing is selected, leaves both fields as they are but
    // still marks the job changed. Example: terrain item 1 stores the gentle-terrain text and that
    // type's gentle-terrain spacing.
    if (item == 0 || item == 1) {
        choice->SetAsString(item == 0 ? text0 : text1);
        value->SetAsFloat(fromType(item == 0));
    }
    postWork();
    editWork();
    MarkChanged();
}

void TStockCalcDlg::SysRadioGpClick()
{
    // Choosing a grazing system replaces the job's water a head with the type's conventional or
    // intensive value.
    chooseFromType(SysRadioGp->ItemIndex(), DMod->WorkSWaterTableSystemType, kConventionalGrazing, kIntensiveGrazing,
                   DMod->WorkSWaterTableWaterPHead, TypeWater);
}

void TStockCalcDlg::TerrainRadioGpClick()
{
    // Choosing a terrain replaces the job's spacing with the type's rough or gentle value.
    chooseFromType(TerrainRadioGp->ItemIndex(), DMod->WorkSWaterTableTerrain, kRoughTerrain, kGentleTerrain,
                   DMod->WorkSWaterTableWaterSpacing, TypeSpacing);
}

void TStockCalcDlg::QualRadioGpClick()
{
    TDMod& d = *DMod;
    postWork();
    editWork();
    const int i = QualRadioGp->ItemIndex();
    // The chosen class's recommendation goes both into the unbound display and into the job's
    // stored comment. It replaces any text the user left there.
    if (i >= 0 && i < kWaterQualityClasses) {
        Memo1->setPlainText(WaterQualityRecommendation(i));
        d.WorkSWaterTableQualComment->SetAsString(WaterQualityRecommendation(i));
        d.WorkSWaterTableWaterQuality->SetAsString(WaterQualityText(i));
    }
    postWork();
    editWork();
    MarkChanged();
}

void TStockCalcDlg::SyncChoicesFromJob()
{
    TDMod& d = *DMod;
    const int cls = WaterQualityClassOf(d.WorkSWaterTableWaterQuality->AsString());
    // A quality text that names no class leaves the radio group and Memo1 as they were.
    if (cls >= 0) {
        Memo1->setPlainText(WaterQualityRecommendation(cls));
        // The job's own recommendation, as the user left it, stays; a job
        // without one takes its class's.
        if (d.WorkSWaterTableQualComment->IsNull()) {
            editWork();
            d.WorkSWaterTableQualComment->SetAsString(WaterQualityRecommendation(cls));
            postWork();
        }
        QualRadioGp->SetItemIndex(cls);
    }
    // The row is put into edit before it is read, because the null fields below may be written.
    editWork();
    SelectedStock = d.WorkSWaterTableLivestockType->AsString();
    findStock();
    // A job's own water a head and spacing stay; a job without them takes
    // its type's.
    const bool conventional = IsConventionalGrazing(d.WorkSWaterTableSystemType->AsString());
    if (d.WorkSWaterTableWaterPHead->IsNull())
        d.WorkSWaterTableWaterPHead->SetAsFloat(TypeWater(conventional));
    // Any system type that IsConventionalGrazing does not accept selects item 1, and the same
    // holds for terrain.
    SysRadioGp->SetItemIndex(conventional ? 0 : 1);
    const bool rough = IsRoughTerrain(d.WorkSWaterTableTerrain->AsString());
    if (d.WorkSWaterTableWaterSpacing->IsNull())
        d.WorkSWaterTableWaterSpacing->SetAsFloat(TypeSpacing(rough));
    postWork();
    TerrainRadioGp->SetItemIndex(rough ? 0 : 1);
}

// ---- job commands -----------------------------------------------------------

void TStockCalcDlg::InitNewStockJob()
{
    TDMod& d = *DMod;
    db::Table* work = d.WorkSWaterTable;
    OpenEmpty(work);
    // InitNewStockJob fills in this one row field by field.
    work->Edit();   // on the empty table: the job's one row
    // The main window keeps the local defaults open; only a table opened
    // here is closed again.
    db::Table* defaults = d.DefLocTable;
    // Only a defaults table opened here is closed again afterwards.
    const bool opened = !defaults->Active();
    if (opened)
        defaults->Open();
    // The date is stored as text in month/day/year form.
    d.WorkSWaterTableDate->SetAsString(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // Job number 0 marks a job with no stored copy. JobNameDBEditExit compares stored numbers
    // against this value.
    d.WorkSWaterTableJobNumber->SetAsInteger(0);
    // The default livestock type becomes both the job's type and the one findStock later locates.
    SelectedStock = d.DefLocTableLivestockType->AsString();
    d.WorkSWaterTableLivestockType->SetAsString(SelectedStock);
    const std::pair<db::Field*, db::Field*> fromDefaults[] = {
        {d.WorkSWaterTableHrDelivery, d.DefLocTableHrDelivery},
        {d.WorkSWaterTableDateStart, d.DefLocTableDateStart},
        {d.WorkSWaterTableDateEnd, d.DefLocTableDateEnd},
        {d.WorkSWaterTableStorageTime, d.DefLocTableStorageTime},
        {d.WorkSWaterTablePctSpill, d.DefLocTablePctSpill},
        {d.WorkSWaterTableSystemType, d.DefLocTableSystemType},
        {d.WorkSWaterTableTerrain, d.DefLocTableTerrain},
        {d.WorkSWaterTableWaterQuality, d.DefLocTableWaterQuality},
    };
    // Null defaults stay null, and the others are copied as text. The water a head and spacing are
    // not in this list, so they start null and SyncChoicesFromJob fills them from the default
    // type's row.
    for (const auto& [to, from] : fromDefaults)
        to->SetValue(from->IsNull() ? QVariant() : QVariant(from->AsString()));
    // The zero count keeps Output sending the user to More Input until a count is entered.
    d.WorkSWaterTableMaxLivestock->SetAsFloat(0);
    if (opened)
        defaults->Close();
    // The row is posted, and the table closed and reopened onto it, then put back into edit for
    // SyncChoicesFromJob.
    work->Post();
    work->Close();
    work->Open();
    work->Edit();
    SyncChoicesFromJob();
}

void TStockCalcDlg::NewJobBtnClick()
{
    // If jobLetGo refuses, the current job and its unsaved changes stay on the pages.
    if (!jobLetGo())
        return;
    IsNewJob = true;
    FromPreviousJob = false;
    CalcJobName.clear();
    CalcJobNumber = 0;
    LastPage = kInitialInput;
    // Every job table is closed before the new job is built, and the working table is reopened
    // empty inside InitNewStockJob.
    JobTrans->CloseAllTables();
    Tul->SaveState = 0;
    InitNewStockJob();
    OvcNotebook1->setEnabled(true);
    // When Initial Input is already showing, changing to it would not run its setup, so the
    // handler is called directly.
    if (OvcNotebook1->PageIndex() != kInitialInput)
        OvcNotebook1->SetPageIndex(kInitialInput);
    else
        OvcNotebook1PageChanged(kInitialInput);
    StatusBar1->SetPanelText(0, QStringLiteral("Enter job data"));
    editWork();
    if (!DMod->StockTypeTable->Active())
        DMod->StockTypeTable->Open();
    SetFocus(JobNameDBEdit);
    // NewJobStarted is called only after the new row exists and the pages are enabled.
    NewJobStarted({DMod->WorkSWaterData});
}

void TStockCalcDlg::PrevJobBtnClick()
{
    if (!jobLetGo())
        return;
    IsNewJob = false;
    FromPreviousJob = true;
    // ReportNoPreviousJobs is given the stored-jobs table before the list page opens.
    ReportNoPreviousJobs(DMod->JobSWaterTable);
    CalcJobName.clear();
    CalcJobNumber = 0;
    LastPage = kInitialInput;
    OvcNotebook1->setEnabled(true);
    // As with New Job, the handler is called directly when the list page is already showing, so
    // the list is opened and moved to its first row either way.
    if (OvcNotebook1->PageIndex() != kJobSelect)
        OvcNotebook1->SetPageIndex(kJobSelect);
    else
        OvcNotebook1PageChanged(kJobSelect);
    SetFocus(DBGrid2);
}

void TStockCalcDlg::SaveJobBtnClick()
{
    ShowSavePrompt();
}

void TStockCalcDlg::DBGrid2CellClick()
{
    // A click only records the highlighted name. The job is read from the table when Load runs.
    if (DMod->JobSWaterTable->Active())
        CalcJobName = DMod->JobSWaterTableJobName->AsString();
}

void TStockCalcDlg::DBGrid2DblClick()
{
    // A double click records the name and then loads that job.
    DBGrid2CellClick();
    LoadBitBtnClick();
}

void TStockCalcDlg::LoadBitBtnClick()
{
    TDMod& d = *DMod;
    db::Table* jobs = d.JobSWaterTable;
    // The job the list highlights is the one loaded.
    if (!jobs->Active() || jobs->IsEmpty())
        return;
    // The stored job number is taken from the highlighted row before the load runs.
    const int number = d.JobSWaterTableJobNumber->AsInteger();
    postWork();   // a refused load leaves the job on the pages, what it was given last included
    // If LoadListedJob returns false, nothing below runs, and the names, page and save state stay
    // as they were.
    if (!LoadListedJob(jobs, [&] { return JobTrans->LoadStockWaterJob(number); }))
        return;
    LastPage = kInitialInput;
    IsNewJob = false;
    CalcJobName = d.WorkSWaterTableJobName->AsString();
    CalcJobNumber = number;
    showOpenedJob();
    // Straight to Output, which computes the results: the job keeps its
    // livestock type and water a head, whatever row the type grid shows.
    OvcNotebook1->SetPageIndex(kOutput);
    StatusBar1->SetPanelText(0, QStringLiteral("Output"));
    StatusBar1->SetPanelText(1, QStringLiteral("Job Name: ") + d.WorkSWaterTableJobName->AsString());
    // Just loaded, the job has nothing to save until it is edited; Save Job
    // still offers its export.
    Tul->SaveState = 2;
    SaveJobBtn->setEnabled(true);
}

void TStockCalcDlg::DeleteBitBtnClick()
{
    db::Table* jobs = DMod->JobSWaterTable;
    // The table is opened if it is closed, so a delete works even before the list page has been
    // shown.
    if (!jobs->Active())
        jobs->Open();
    if (jobs->IsEmpty())
        return;
    // The table asks first; No leaves the job.
    jobs->Delete();
}

void TStockCalcDlg::ImportJobBtnClick()
{
    TDMod& d = *DMod;
    // The job on the pages is replaced: what it has unsaved is offered first.
    if (!jobLetGo())
        return;
    // With no value returned, nothing is imported and the current job stays on the pages.
    const std::optional<int> imported = JobTrans->ImportToolJob(d.TransSWaterTable, d.WorkSWaterTable, d.JobSWaterTable);
    if (!imported)
        return;
    const int number = *imported;
    // A stored job of the same name is the one a save overwrites.
    IsNewJob = number == 0;
    Tul->SaveState = number != 0 ? 1 : 0;
    CalcJobName = d.WorkSWaterTableJobName->AsString();
    CalcJobNumber = number;
    LastPage = kInitialInput;
    StatusBar1->SetPanelText(0, QStringLiteral("Edit job data"));
    showOpenedJob();
    // An imported job is the user's to save, whatever the last save left.
    SaveJobBtn->setEnabled(true);
    SetFocus(JobNameDBEdit);
}

void TStockCalcDlg::showOpenedJob()
{
    // The change to Initial Input runs that page's setup before the choices are synced from the
    // loaded job.
    if (OvcNotebook1->PageIndex() != kInitialInput)
        OvcNotebook1->SetPageIndex(kInitialInput);
    SyncChoicesFromJob();
    postWork();
    editWork();
    if (!DMod->StockTypeTable->Active())
        DMod->StockTypeTable->Open();
}

// ---- the job name -----------------------------------------------------------

void TStockCalcDlg::JobNameDBEditExit()
{
    TDMod& d = *DMod;
    db::Table* work = d.WorkSWaterTable;
    // The method stops when the working table is closed, or when the row exists and
    // TakeTypedJobName does not accept the typed name.
    if (!work->Active() || (!work->IsEmpty() && !TakeTypedJobName(this, JobNameDBEdit, d.WorkSWaterTableJobName)))
        return;
    const QString name = d.WorkSWaterTableJobName->AsString();
    if (!name.isEmpty()) {
        // A result of 0 means no stored job has this name.
        const int stored = JobTrans->StockWaterJobNumberOf(name);
        // This is the shared step once a name is accepted: store it, reopen the row and record the
        // name as the job's.
        const auto named = [&] {
            postWork();
            editWork();
            Tul->SaveState = 0;
            CalcJobName = name;
        };
        if (stored != 0) {
            // A name stored under this job's own number is its current name, so it passes without
            // a message. Only another job's name is refused.
            if (stored != d.WorkSWaterTableJobNumber->AsInteger()) {
                ui::MessageDlg(QStringLiteral("Job name already used, please enter a unique name."),
                               ui::MsgType::Error, ui::mbOK);
                SetFocus(JobNameDBEdit);
            }
        } else if (FromPreviousJob) {
            if (ui::MessageDlg(QStringLiteral("Save job as: ") + name + QStringLiteral("?"),
                               ui::MsgType::Confirmation, ui::mbYesNo) == ui::mrYes) {
                named();
                SetFocus(JobLocationDBSF);
                StatusBar1->SetPanelText(1, QStringLiteral("Job Name: ") + name);
            } else {
                SetFocus(JobNameDBEdit);
            }
        } else {
            named();
            ui::MessageDlg(QStringLiteral("Job will be saved as ") + name + QStringLiteral("."),
                           ui::MsgType::Information, ui::mbOK);
            SetFocus(JobLocationDBSF);
            StatusBar1->SetPanelText(1, QStringLiteral("Job Name: ") + name);
        }
    }
    // Whichever branch ran, CalcJobName ends as the name currently in the field.
    CalcJobName = d.WorkSWaterTableJobName->AsString();
}

bool TStockCalcDlg::jobNameGuard(bool newJobsToo)
{
    // With newJobsToo false, only loaded or imported jobs are checked. For example, in a new job
    // with no name, entering Location passes, but entering Designer shows the message.
    if (CalcJobName.isEmpty() && (newJobsToo || !IsNewJob)) {
        ui::MessageDlg(QStringLiteral("You must enter a Job Name"), ui::MsgType::Error, ui::mbOK);
        SetFocus(JobNameDBEdit);
        return false;
    }
    return true;
}

void TStockCalcDlg::JobLocationDBSFEnter()
{
    jobNameGuard(false);
}

void TStockCalcDlg::JobDesignerDBSFEnter()
{
    jobNameGuard(true);
}

void TStockCalcDlg::DateDBPFExit()
{
    // The date is posted before it is copied into Tul->Date.
    postWork();
    Tul->Date = DMod->WorkSWaterTableDate->AsString();
}

void TStockCalcDlg::QRDetailedSpdBtnClick()
{
    // The hourglass cursor stays for as long as the preview call runs, and reverts when the scope
    // ends.
    ui::CursorScope wait(ui::Cursor::HourGlass);
    if (!DMod->WorkSWaterTable->Active())
        DMod->WorkSWaterTable->Open();
    PreviewStockWaterReport(this);
}
