// The registry store on disk: loading it when the file changed, and writing
// it back atomically under the advisory lock every process takes. Used by
// registry.cpp, which calls these with its process-wide mutex held.
#pragma once

#include <functional>
#include <string>

#include "platform/registry/registry_store.h"

namespace plat {

// Brings the in-memory copy up to date with the file (a cheap stat when
// nothing changed). 0 or a registry error.
int RegRefreshStore();
// The in-memory copy as of the last refresh or commit.
const RegStore& RegLoadedStore();

// Changes the store: lock, reload if the file changed, apply to a copy and,
// when it reports a change, write a temporary file, sync it, rename it over
// the store and sync the folder; unlock. apply returns 0 to go on or an error
// to give up; nothing is written then.
using RegApply = std::function<int(RegStore& store, bool* changed)>;
int RegCommitStore(const RegApply& apply);

// A refused store is kept at the next write: the first as "registry.bad"
// (never replaced), later ones as "registry.bad.1" up to this number, the
// oldest numbered copy dropped to make room.
constexpr int kRegMaxNumberedBadCopies = 8;

// The refusal reason of the file last read; empty when it was readable.
const std::string& RegLoadedProblem();

// The windows told of value changes look again; registry.cpp calls it after
// every change this process made, without its mutex held.
void RegCheckWindowNotifications();

// Tests: called after the temporary file is synced and before the rename, so
// a test can end the process at the worst moment.
void SetRegCommitHook(void (*beforeRename)());

}  // namespace plat
