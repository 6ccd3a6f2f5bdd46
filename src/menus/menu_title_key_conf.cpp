#include "menus/menu_title_key_conf.h"

std::unique_ptr<cMenuTask> MakeMenuTitleKeyConf() {
    return std::make_unique<cMenu_TitleKeyConf>();
}
