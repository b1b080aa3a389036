/*
 * Deselecting only hides the frame, so AppData keeps the last chosen ID; an empty frame or absent
 * AppData is skipped.
 */
#include "screens/ModelItem.h"

#include "app/startup/AppData.h"

namespace Project::UI {

void ModelItem::SelectItem() {
    if (Frame) Frame->SetActive(true);
    SetModel();
}

void ModelItem::DeselectItem() {
    if (Frame) Frame->SetActive(false);
}

void ModelItem::SetModel() {
    if (App::AppData* app = App::AppData::Instance()) app->CurModelID = ID;
}

}  // namespace Project::UI
