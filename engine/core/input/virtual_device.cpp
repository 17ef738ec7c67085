/*
 * Answers for virtual buttons and axes by asking real devices about the input codes listed for
 * them. The factory functions at the end fill a filter with codes, bind pairs a filter with a
 * device, and isDown and axis walk those pairs in binding order. An id outside the tables reads as
 * an empty list, so a query for it ends in false or 0.
 */
#include "engine/core/input/virtual_device.h"

namespace nq::input {
namespace {

// Returned by reference for unknown ids; its count of 0 keeps the callers' loops from running.
const SimpleFilter::Codes kNoCodes{};

// Codes keep the order in which they were added, and axis() depends on that order.
void add(SimpleFilter::Codes* table, int size, int virtualId, int code) {
    if (virtualId < 0 || virtualId >= size) return;
    SimpleFilter::Codes& entry = table[virtualId];
    if (entry.count < SimpleFilter::kCodesPerId) entry.codes[entry.count++] = code;
}

constexpr int letter(char c) {
    return kCodeLetterA + (c - 'A');
}
constexpr int digit(int d) {
    return kCodeDigit0 + d;
}
// Buttons count from 1, so button(1) is kCodeButton1 itself and button(13) lies 12 above it.
constexpr int button(int n) {
    return kCodeButton1 + n - 1;
}

}  // namespace

void SimpleFilter::addButton(int virtualId, int code) {
    add(buttons_, kButtonIds, virtualId, code);
}
void SimpleFilter::addAxis(int virtualId, int code) {
    add(axes_, kAxisIds, virtualId, code);
}

const SimpleFilter::Codes& SimpleFilter::buttonCodes(int virtualId) const {
    return virtualId >= 0 && virtualId < kButtonIds ? buttons_[virtualId] : kNoCodes;
}

const SimpleFilter::Codes& SimpleFilter::axisCodes(int virtualId) const {
    return virtualId >= 0 && virtualId < kAxisIds ? axes_[virtualId] : kNoCodes;
}

// Neither reference may be null: isDown and axis follow both without a test. Earlier bindings take
// precedence in axis().
void VirtualDevice::bind(RRef<PhysicalDevice> device, RRef<SimpleFilter> filter) {
    bindings_.push_back({std::move(device), std::move(filter)});
}

bool VirtualDevice::isDown(int virtualId) const {
    for (const Binding& b : bindings_) {
        const SimpleFilter::Codes& list = b.filter->buttonCodes(virtualId);
        for (int i = 0; i < list.count; ++i) {
            if (b.device->impl().isPresentAndDown(list.codes[i])) return true;
        }
    }
    return false;
}

// The first axis that reports a value wins, even if that value is 0. A centred stick on an earlier
// device therefore hides a tilted one on a later device; values are not added up or compared.
float VirtualDevice::axis(int virtualAxisId) const {
    for (const Binding& b : bindings_) {
        const SimpleFilter::Codes& list = b.filter->axisCodes(virtualAxisId);
        for (int i = 0; i < list.count; ++i) {
            float value = 0.0f;
            if (b.device->impl().axisValue(list.codes[i], value)) return value;
        }
    }
    return 0.0f;
}

RRef<SimpleFilter> makeKeyboardFilter() {
    RRef<SimpleFilter> f = makeRef<SimpleFilter>();
    f->addButton(1, kCodeUp);
    f->addButton(2, kCodeDown);
    f->addButton(3, kCodeLeft);
    f->addButton(4, kCodeRight);
    // Ids 5 and 20 list the same codes, so Enter or X drives both at once. Ids 6 and 21 share
    // Escape and Z in the same way.
    for (int id : {5, 20}) {
        f->addButton(id, kCodeEnter);
        f->addButton(id, letter('X'));
    }
    for (int id : {6, 21}) {
        f->addButton(id, kCodeEscape);
        f->addButton(id, letter('Z'));
    }
    f->addButton(22, letter('S'));
    f->addButton(23, letter('A'));
    f->addButton(24, letter('D'));
    f->addButton(25, letter('C'));
    f->addButton(26, digit(1));
    f->addButton(27, digit(2));
    return f;
}

RRef<SimpleFilter> makeControllerFilter() {
    RRef<SimpleFilter> f = makeRef<SimpleFilter>();
    f->addButton(1, kCodeHatUp);
    f->addButton(2, kCodeHatDown);
    f->addButton(3, kCodeHatLeft);
    f->addButton(4, kCodeHatRight);
    f->addButton(5, button(1));
    f->addButton(6, button(2));
    // Pairs of virtual id and button number: {28, 13} lets button 13 drive id 28. Buttons 1 and 2
    // also drive ids 5 and 6 above.
    struct {
        int id, button;
    } constexpr kButtons[] = {{20, 1}, {21, 2}, {22, 3},  {23, 4},  {24, 5}, {25, 6},
                              {26, 7}, {27, 8}, {28, 13}, {29, 14}, {30, 9}, {31, 10}};
    for (const auto& b : kButtons) f->addButton(b.id, button(b.button));
    f->addAxis(1, kAxisX);
    f->addAxis(2, kAxisY);
    f->addAxis(3, kAxisZ);
    // Axis 4 has three sources in order of preference: U is used only if R gives no value, and V
    // only if U gives none either.
    f->addAxis(4, kAxisR);
    f->addAxis(4, kAxisU);
    f->addAxis(4, kAxisV);
    return f;
}

}  // namespace nq::input
