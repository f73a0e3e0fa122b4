// The abstract scenario layer's construction and its empty hooks.
#include "scenario/adv_layer.h"

#include "scenario/draw_function_layer.h"
#include "scenario/input_function_layer.h"

// Each layer makes a draw list of its own, while the input stays shared with its giver;
// make_shared needs the full DrawFunctionLayer type, which the header only declares.
ADVLayer::ADVLayer(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font,
                   std::shared_ptr<InputFunctionLayer> input)
    : DrawFunctions(std::make_shared<DrawFunctionLayer>(std::move(draw), std::move(font))),
      Input(std::move(input)) {}

ADVLayer::~ADVLayer() = default;

void ADVLayer::OnUpdate() {}

void ADVLayer::ChangeBGM(int32_t) {}

void ADVLayer::Empty5(int32_t) {}

void ADVLayer::PlaySE(int32_t) {}

// Nothing is started, so the answer is no voice, not a length of 0.
int32_t ADVLayer::PlayVoice(const std::string&, int32_t) { return -1; }

void ADVLayer::OnInterrupt() {}
