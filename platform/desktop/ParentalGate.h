#pragma once
// The grown-up check in front of every link out of the game, as the phone asks it: a
// multiplication written in words ("What is seven times eight?"), answered on a number pad. A
// child who cannot read the words or multiply passes by luck only: every answer has two
// digits, so a random two-digit entry is right about once in a hundred.
#include <cstdint>
#include <random>
#include <string>

namespace platform {

class ParentalGate {
public:
    enum class Outcome {
        Waiting,  // nothing typed yet
        Passed,   // the right product: the link may open
        Failed,   // a wrong product: the link stays shut
    };

    /// The factors are drawn from `random`: the left from 3 to 9, the right from 6 to 9, so
    /// that every product has two digits (18 to 81) and lies beyond the first tables.
    explicit ParentalGate(std::mt19937& random);

    /// The question, the numbers spelled out so that they cannot be copied onto the pad.
    [[nodiscard]] std::string question() const;
    /// The digits typed so far.
    [[nodiscard]] const std::string& typed() const { return typed_; }
    /// A digit key (0 to 9); keys beyond the answer's two digits are not taken.
    void press(int digit);
    /// The erase key: takes back the last digit.
    void erase();
    /// The OK key.
    [[nodiscard]] Outcome submit() const;

private:
    int left_ = 0, right_ = 0;
    std::string typed_;
};

}  // namespace platform
