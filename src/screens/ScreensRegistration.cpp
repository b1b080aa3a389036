#include "screens/ScreensRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "screens/GalleryRegistration.h"

namespace Project {

void RegisterScreenTypes() {
    RegisterGalleryTypes();
}

}  // namespace Project
