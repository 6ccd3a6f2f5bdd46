// The screens the menu stack and the section scripts push, each made by its own factory in
// menus/. The stack sits below the screens, so it knows them only through these.
#pragma once

#include <memory>

class cMenuTask;

std::unique_ptr<cMenuTask> MakeMenuWeakup();
std::unique_ptr<cMenuTask> MakeMenuTitle();
std::unique_ptr<cMenuTask> MakeMenuTitleMenu();
// For playback, or to pick the slot a replay is saved in.
std::unique_ptr<cMenuTask> MakeMenuTitleReplaySelect(bool forPlayback);
std::unique_ptr<cMenuTask> MakeMenuTitlePractice();
std::unique_ptr<cMenuTask> MakeMenuPlayerSelect(bool extra = false);
std::unique_ptr<cMenuTask> MakeMenuPause();
std::unique_ptr<cMenuTask> MakeMenuContinue();
std::unique_ptr<cMenuTask> MakeMenuStageClear(int section, bool flag);
std::unique_ptr<cMenuTask> MakeMenuReplaySaveAsk();
std::unique_ptr<cMenuTask> MakeMenuEnding();
