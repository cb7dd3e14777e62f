#pragma once
// The job-name field's exit shared by the designers and the manifold calculator: stored job names stay unique.
class QWidget;
namespace db { class Field; }
namespace ui { class Form; class StatusBar; }

// Takes the name typed into a job-name field, which shows `name` (the
// working row's JobName), as every calculator and designer does first when
// the field is left: its surrounding blanks are no part of it and go, from
// the field too ("Grav1 " is the job Grav1). A name holding a control
// character (a tab, a line break) is refused where it was typed: said, the
// focus kept in the field, and false.
bool TakeTypedJobName(ui::Form* form, QWidget* nameField, db::Field* name);

// Keeps stored job names unique within a kind (another job's name replaces
// that job after two Yes answers, when this one is stored; a job the program
// does not list is not offered) and announces a name new to the store.
// `nextField` gets the focus when the name is settled; `jobNameEntered` is
// set the first time the job's own stored name is left.
void JobNameFieldExit(ui::Form* form, bool& jobNameEntered, QWidget* nameField, QWidget* nextField,
                      ui::StatusBar* status);
