/*
 * Holds one multiplication question and the digits typed for it, and judges them on submit without
 * changing either, so a new question takes a new gate.
 */
#include "platform/desktop/ParentalGate.h"

namespace platform {

namespace {

constexpr int kLeftFrom = 3, kRightFrom = 6, kTo = 9;
constexpr std::size_t kMaxDigits = 2;
constexpr const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

}  // namespace

ParentalGate::ParentalGate(std::mt19937& random) {
    left_ = std::uniform_int_distribution<int>(kLeftFrom, kTo)(random);
    right_ = std::uniform_int_distribution<int>(kRightFrom, kTo)(random);
}

std::string ParentalGate::question() const {
    return std::string("What is ") + kWords[left_] + " times " + kWords[right_] + "?";
}

void ParentalGate::press(int digit) {
    // A leading zero takes one of the two places too.
    if (digit < 0 || digit > 9 || typed_.size() >= kMaxDigits) return;
    typed_ += static_cast<char>('0' + digit);
}

void ParentalGate::erase() {
    if (!typed_.empty()) typed_.pop_back();
}

ParentalGate::Outcome ParentalGate::submit() const {
    if (typed_.empty()) return Outcome::Waiting;
    // typed_ holds one or two digits here, so stoi cannot throw. For three times six, "18" passes.
    return std::stoi(typed_) == left_ * right_ ? Outcome::Passed : Outcome::Failed;
}

}  // namespace platform
