#include "content/equations.h"

#include "behaviours/tweening.h"
#include "challenge/answer.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nb {
namespace {

// Reads a printed equation ("(7 + 8) ÷ 5 =") the way a player would, with the usual precedence.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    double Equation() {
        double value = Sum();
        Skip();
        if (!Eat("=")) throw std::invalid_argument("no '=' in " + std::string(text_));
        Skip();
        if (pos_ != text_.size()) throw std::invalid_argument("text after '='");
        return value;
    }
    int operators() const { return operators_; }

  private:
    double Sum() {
        double value = Product();
        for (;;) {
            if (Eat("+"))
                value += Product();
            else if (Eat("-"))
                value -= Product();
            else
                return value;
            ++operators_;
        }
    }
    double Product() {
        double value = Factor();
        for (;;) {
            if (Eat("×"))
                value *= Factor();
            else if (Eat("÷"))
                value /= Factor();
            else
                return value;
            ++operators_;
        }
    }
    double Factor() {
        if (Eat("(")) {
            double value = Sum();
            if (!Eat(")")) throw std::invalid_argument("unclosed '('");
            return value;
        }
        Skip();
        size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        if (start == pos_) throw std::invalid_argument("a number expected in " + std::string(text_));
        return std::stod(std::string(text_.substr(start, pos_ - start)));
    }
    bool Eat(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    void Skip() {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int operators_ = 0;
};

class EquationsTest : public ::testing::Test {
  protected:
    void TearDown() override { Resources::Clear(); }
};

TEST_F(EquationsTest, EveryPrintedEquationSolvesToItsSlotsAnswer) {
    std::vector<Ref<SceneObject>> templates = EquationTemplates();
    ASSERT_GE(templates.size(), 20u);
    std::set<int> answersOfFirstSixteen;
    int previousOperators = 0;
    for (size_t i = 0; i < templates.size(); ++i) {
        ASSERT_TRUE(templates[i]);
        SceneObject& root = *templates[i];
        SCOPED_TRACE(root.name);
        Transform* text = root.transform()->Find("Equation");
        Transform* holder = root.transform()->Find("AnswerHolder");
        ASSERT_TRUE(text && holder);
        TextMesh* printed = text->sceneObject()->GetComponent<TextMesh>();
        Answer* answer = holder->sceneObject()->GetComponent<Answer>();
        ASSERT_TRUE(printed && answer);

        Reader reader(printed->text);
        EXPECT_EQ(reader.Equation(), double(answer->answer)) << printed->text;
        EXPECT_TRUE(answer->answer >= 0 && answer->answer <= 9) << "blocks show single digits";
        EXPECT_GE(reader.operators(), previousOperators) << "easier ones first";
        previousOperators = reader.operators();
        if (i < 16) answersOfFirstSixteen.insert(answer->answer);
    }
    EXPECT_EQ(answersOfFirstSixteen.size(), 10u) << "the first levels ask for every digit";
}

TEST_F(EquationsTest, TemplatesAreLaidOutForTheTweenAndTheDrag) {
    for (const Ref<SceneObject>& root : EquationTemplates()) {
        SCOPED_TRACE(root->name);
        EXPECT_NE(root->GetComponent<Tweening>(), nullptr);
        EXPECT_EQ(root->scene(), nullptr) << "a template stands outside the scenes";
        Transform* slot = root->transform()->Find("AnswerHolder/Answer");
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->sceneObject()->layer(), kAnswerLayer);
        EXPECT_NE(slot->sceneObject()->GetComponent<BoxCollider>(), nullptr);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Answer"), kAnswerLayer);
    EXPECT_EQ(EquationTemplates()[3].get(), EquationTemplates()[3].get()) << "built once";
}

} // namespace
} // namespace nb
