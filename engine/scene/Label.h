#pragma once
// Text in a named font: "bold" is DejaVu Sans Bold, any other name the default DejaVu Sans.
// With a box, text is wrapped to the box width and aligned in it; the content size is the
// box (or the text's size without a box).
// Text in any script: each letter's script picks its face (see LabelFaces) and how HarfBuzz
// shapes it. Mixed text reads in runs: an Arabic or Hebrew line with a number or a Latin app
// name in it reads from the right, the number and the name from the left (see BidiParagraph);
// the paragraph starts at the side its first strong letter reads from. Characters no face draws
// are left out rather than drawn as boxes.
#include <string>

#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    enum class Align { Left, Center, Right };

    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize, Size box = {},
                                Align align = Align::Center);

    void setText(const std::string& text);
    [[nodiscard]] const std::string& text() const { return text_; }
    void setColor(Color c);
    [[nodiscard]] Color color() const { return color_; }
    [[nodiscard]] float fontSize() const { return fontSize_; }
    /// The size of the drawn text (wrapped to the box width); it may be larger than the box.
    [[nodiscard]] Size textSize() const { return texture_ ? texture_->size() : Size{}; }

    [[nodiscard]] const char* typeName() const override { return "Label"; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    Label();

private:
    void render();
    /// The alignment as drawn: Left and Right mean the start and the end of the line.
    [[nodiscard]] Align startAligned() const;
    std::string text_, fontName_;
    bool rightToLeft_ = false;
    float fontSize_ = 12.f;
    Size box_;
    Align align_ = Align::Center;
    Color color_;
    RefPtr<Texture> texture_;
};

}  // namespace engine
