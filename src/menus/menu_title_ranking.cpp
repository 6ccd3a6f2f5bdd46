#include "menus/menu_title_ranking.h"

cMenu_TitleRanking::cMenu_TitleRanking(int level, int place)
    : shownLevel(level), highlightRow(place >= 1 && place <= 10 ? place - 1 : 0) {
    cursor = level;
}

std::unique_ptr<cMenuTask> MakeMenuTitleRanking(int level, int place) {
    return std::make_unique<cMenu_TitleRanking>(level, place);
}
