// The talk screen interface: the operations whose base does nothing.
#include "scenario/adv_draw_layer.h"

#include "scenario/draw_function_layer.h"

ADVDrawLayer::ADVDrawLayer(std::shared_ptr<DrawFunctionLayer> drawFunctions)
    : DrawFunctions(std::move(drawFunctions)) {}

ADVDrawLayer::~ADVDrawLayer() = default;

void ADVDrawLayer::Initialize() {}

void ADVDrawLayer::Reset() {}

void ADVDrawLayer::StartScript() {}

void ADVDrawLayer::SetAutoIcon(bool) {}
