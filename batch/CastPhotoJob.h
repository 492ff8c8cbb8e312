#pragma once
// The batch job that renews the photos of the actors of the target titles
// from IMDb: each title's full credits are read, and every actor of its
// cast is matched by exact name. A photo the user chose (key with a leading
// "c") whose file exists is kept; a found photo is downloaded into the file
// of the member's IMDb id, which becomes the actor's key. Photo files are
// named only through safe keys (ActorPhotoPath). Runs on the job's worker;
// each title's cast is read, and the keys changed, on the user-interface
// thread. A stop request ends the job after the current actor (a running
// transfer ends at once, as failed).
#include <QString>
#include <QVector>

class BatchJobState;
class BatchLog;
class CIMDbScraper;

void RunCastPhotoJob(const QVector<int>& targets, CIMDbScraper& scraper, BatchJobState& state, BatchLog& log);

// The log window's title and the job's closing lines.
QString CastPhotoJobTitle();
void WriteCastPhotoClosingLines(BatchLog& log, bool aborted);
