#include "app/menu_session.h"

#include "app/app.h"
#include "app/options.h"
#include "menu/menu_view.h"

namespace padly {

void menuStep(App& app)
{
    if (updateMenu(menuContext(app)) != MenuStep::Ended)
        return;
    writeOptions(app);
    readOptions(app);
    endMenu(menuContext(app));
}

} // namespace padly
