#pragma once
// What a run leaves in temporary places is removed however the run ends.
//
// - Files and folders registered here (the run's work folder, a temporary folder, the hidden
//   partial file of a write in progress) are removed when the process is ended by SIGINT,
//   SIGTERM, SIGHUP or SIGPIPE, once InstalaLimpezaEmSinais() ran; the process then ends by
//   the same signal. The removal in the handler uses only system calls on paths kept in a fixed
//   table, never Qt or the heap, and runs on the thread that installed the handler (a signal
//   given to another thread is passed on to it). Call it on the main thread.
// - A work folder is locked by its run for as long as it lives (TravaPasta). At start,
//   RemovePastasAbandonadas removes the folders of runs that are gone: a lock whose process no
//   longer exists, or, without a lock (older versions), a folder untouched for an hour.

#include <QString>

#include <memory>

class QLockFile;

namespace tavro {

void InstalaLimpezaEmSinais();
// At most a few dozen paths at once; beyond that a path is simply not removed on a signal.
void RegistraParaLimpeza(const QString& caminho);
void RetiraDaLimpeza(const QString& caminho);

// Locks `pasta` (ending in "/") for this run; the lock goes when the object is destroyed.
std::unique_ptr<QLockFile> TravaPasta(const QString& pasta);
// Removes from `base` the "TMP<n>" folders no live run holds.
void RemovePastasAbandonadas(const QString& base);

}  // namespace tavro
