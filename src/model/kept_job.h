#pragma once
// The job as it stood before a step of the user's. A choice (a system type,
// a pump kind, a node kind) and every dialog it opens are one step: a Cancel
// or a refusal anywhere in it gives back all the program held before it, and
// a step gone through marks the job changed when it changed anything, so
// that Save stores it and New Job, Previous Job and Exit offer it for saving.
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class TTul;
namespace db { class DataSource; class Table; }

// The rows of tables as they stood when a dialog opened, an edit not yet
// posted included: its Cancel gives every field back as it was then, and
// leaves no edit of its own pending either.
class KeptTables {
public:
    explicit KeptTables(std::initializer_list<db::Table*> tables) : KeptTables(std::vector<db::Table*>(tables)) {}
    explicit KeptTables(const std::vector<db::Table*>& tables);
    // Drops each table's edit in progress and, where rows were posted since,
    // writes the kept rows back; each table is left open or closed as it
    // was, on the row it was on.
    void PutBack();
    // Every kept table shows the rows it showed then.
    bool Unchanged() const;

private:
    struct Kept {
        db::Table* table;
        bool active;
        int row;
        std::vector<std::vector<QVariant>> rows;
    };
    std::vector<Kept> kept_;
};

// All the program holds of the job being worked on: the rows of every
// working table and the job object, taken as a step starts. The pump kinds
// already given their defaults and a water surface a kind took away are
// the job object's, and come back with it. Whether the job object was
// cancelled stays as it is when the step ends.
class KeptJob {
public:
    KeptJob();
    ~KeptJob();
    // The step came to nothing: everything as it was.
    void PutBack();
    // The step went through: a job it changed is marked changed.
    void Done() const;
    // Every working table holds what it held as the step started.
    bool Unchanged() const { return tables_.Unchanged(); }

private:
    KeptTables tables_;
    std::unique_ptr<TTul> job_;
};

// Whether the job being worked has anything to offer for saving: changes
// since it was last saved, or anything entered into a new job since New Job
// started it. A new job holding only what New Job gave it has nothing of
// the user's.
class NewJobEntries {
public:
    // New Job has filled the job's tables: `job`, the sources its fields
    // are bound through.
    void Started(std::initializer_list<db::DataSource*> job);
    // What a field shows, not left yet, is the user's too.
    bool ToOffer() const;
    // Every command that leaves the job asks this first: a job with anything
    // to offer is offered by `prompt`, and may go only once the user stored
    // it (Yes) or declined it (No). False when the prompt was left any other
    // way (Export stores nothing; Escape and the frame decide nothing): the
    // command then stops, the job as it was, to be offered again.
    bool LetGo(const std::function<void()>& prompt) const;

private:
    std::vector<db::DataSource*> job_;
    std::optional<KeptTables> started_;
};

// The job has changes to store: one stored already is now unsaved, one
// never stored stays so.
void MarkJobChanged();
