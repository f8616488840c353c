/*
 * Shows the listed companions from onCreate, so the list must be filled before that hook runs.
 */
#include "scenes/ShownTogether.h"

#include "engine/UiOps.h"

namespace sd::content {

void ShownTogether::onCreate() {
    for (SceneObject* o : companions) widgets::show(o);
}

}  // namespace sd::content
