#pragma once
// The view's entry points into accessibility. Nothing here builds an
// accessible object until an assistive technology asks for one.

namespace rpn::shell {
class CRPNView;
}

namespace rpn::shell::accessibility {

// Lets Qt make the faceplate's accessible object for a CRPNView. Cheap; once
// per process is enough, more calls do nothing.
void InstallFactory();

// After the document's state changed on the view: sends the display's and the
// F key's change events. Returns at once while no assistive technology listens.
void AnnounceDisplay(CRPNView& view);

}  // namespace rpn::shell::accessibility
