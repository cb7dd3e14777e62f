/*
 * Collects the design flow, water surface elevation and notes for a maximum-flow gravity entrance.
 * Showing the dialog clears the cancel flag, puts the header row into editing and switches the
 * system panel. The gpm field and its cfs mirror are kept in step by the flow pair on each exit.
 * OK refuses a zero flow, and Cancel marks the job cancelled for the closing step, which posts the
 * header row or rolls it back.
 */
#include "dialogs/system/full_flow_dialog.h"

#include "dialogs/system/system_dialog_layout.h"
#include "model/data_module.h"
#include "model/job.h"
#include "platform/ui/help.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFullFlowDlg::TFullFlowDlg(QWidget* owner) : ui::Form(owner), flow_(nullptr)
{
    setObjectName(QStringLiteral("FullFlowDlg"));
    SetCaption(QStringLiteral("Maximum Flow Gravity System Data"));
    SetPosition(ui::Position::OwnerCenter);

    SystemDialogLayout lay(this);
    FlowDBNF = lay.Bound("FlowDBNF", "Approximate Flow Rate", "DesignFlow",
                         ui::NumericFormat::Picture(QStringLiteral("#####"), 0, 99999), "gpm");
    cfsField = lay.Cfs();
    // A water surface below the datum makes no maximum-flow job.
    OvcDbNumericField2 = lay.Bound("OvcDbNumericField2", "Water Surface Elevation", "WSElev",
                                   ui::NumericFormat::Picture(QStringLiteral("####.#"), 0), "feet");
    DBMemo1 = lay.Notes("Entrance Notes");
    OKBitBtn1 = lay.Button("OKBitBtn1", QStringLiteral("OK"));
    CancelBitBtn2 = lay.Button("CancelBitBtn2", QStringLiteral("Cancel"));
    BitBtn3 = lay.Button("BitBtn3", QStringLiteral("&Help"));
    // The pair can only be built once the layout has made the cfs field, since it reads and writes
    // that field. No warning text is given to it, so it never shows a changed-flow message.
    flow_ = DesignFlowPair(cfsField);

    OnClick(OKBitBtn1, [this] { OKBitBtn1Click(); });
    OnClick(CancelBitBtn2, [this] { CancelBitBtn2Click(); });
    OnClick(BitBtn3, [this] { BitBtn3Click(); });
    SetCancelButton(CancelBitBtn2);
    OnEnter(FlowDBNF, [this] { FlowDBNFEnter(); });
    // Entering any other field puts the header row back into editing first, so the typed value
    // lands in the work pipe row.
    for (QWidget* w : {static_cast<QWidget*>(cfsField), static_cast<QWidget*>(OvcDbNumericField2),
                       static_cast<QWidget*>(DBMemo1)})
        OnEnter(w, [] { EditHeaderRow(); });
    OnExit(FlowDBNF, [this] { FlowDBNFExit(); });
    OnExit(cfsField, [this] { cfsFieldExit(); });
    // In the notes memo, Enter presses OK instead of adding a line.
    SetEnterKey(DBMemo1, ui::EnterKey::PressTarget, OKBitBtn1);
}

void TFullFlowDlg::FormShow()
{
    Tul->Cancelled = false;
    EditHeaderRow();
    RewriteSystemPanel(SystemPanel::MaximumFlow);
    // A stored flow of zero or less leaves the cfs field as it was built.
    if (DMod->WorkPipeTableDesignFlow->AsFloat() > 0) flow_.ShowCfs();
    SetFocus(FlowDBNF);   // typing starts in the flow, as in every system dialog
}

void TFullFlowDlg::FlowDBNFEnter()
{
    EditHeaderRow();
    // The job's flow is taken from the record on entry, so a later cfs conversion starts from the
    // value the field showed.
    Tul->DesignFlow = DMod->WorkPipeTableDesignFlow->AsFloat();
}

// The starting flow is only a guess for the run: no warning when it changes.
void TFullFlowDlg::FlowDBNFExit() { flow_.GpmExit(); }
void TFullFlowDlg::cfsFieldExit() { flow_.CfsExit(); }

void TFullFlowDlg::OKBitBtn1Click()
{
    Tul->Cancelled = false;
    // With a zero flow no modal result is set, and the dialog stays open after the error message.
    if (!RefuseZeroFlow()) SetModalResult(ui::mrOk);
}

void TFullFlowDlg::CancelBitBtn2Click()
{
    // CloseSystemDialog sees this flag and cancels the pending row edit.
    Tul->Cancelled = true;
    SetModalResult(ui::mrCancel);
}

void TFullFlowDlg::BitBtn3Click() { ui::HelpContext(138); }

void TFullFlowDlg::FormClose() { CloseSystemDialog(); }
