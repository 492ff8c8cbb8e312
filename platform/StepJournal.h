#pragma once
// The journal of one job that must end wholly undone or wholly done even
// when its process is killed. The job notes each step, synced to disk,
// before it makes it, and a commit line once every step is in place. A run
// that is killed leaves the file behind; the next start reads it and
// settles the job: without the commit line every step is taken back, last
// first, with it every step is finished. A step is a word and up to three
// absolute paths; each kind of journal gives the words their meaning and
// names itself in the file's first line. Nothing here follows a link.
#include <QByteArray>
#include <QString>

#include <vector>

struct JournalStep {
    QByteArray kind;
    QString path;
    QString other;
    QString extra;
};

class StepJournal
{
public:
    // Nothing is written until the first Note. An empty file keeps no
    // journal (every Note then succeeds). header is the first line, without
    // its line end.
    StepJournal(QString file, QByteArray header);
    ~StepJournal();
    StepJournal(const StepJournal&) = delete;
    StepJournal& operator=(const StepJournal&) = delete;

    // Appends the step and syncs it; false when it cannot be written (the
    // step must then not be made).
    bool Note(const JournalStep& step);
    // Appends the commit line and syncs it.
    bool NoteCommit();
    // Removes the file: the job is settled either way.
    void Remove();

private:
    bool Append(const QByteArray& line);
    QString m_file;
    QByteArray m_header;
    int m_fd = -1;
};

struct JournalContents {
    bool readable = false; // a regular file of a journal's size (one without the header holds no steps)
    bool committed = false;
    std::vector<JournalStep> steps; // in the order noted
};

// Reads the journal at file. A line without its end was being written when
// the run ended: its step was not made and is left out, as is every step
// whose paths are not absolute paths without "." or ".." parts.
JournalContents ReadStepJournal(const QString& file, const QByteArray& header);

// Removes the journal file and syncs its folder.
void RemoveStepJournal(const QString& file);

// Syncs the folder itself, so that the renames in it are on the disk.
void SyncFolder(const QString& folder);
