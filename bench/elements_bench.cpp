// One MathElement firing and one real-mode TextValue read, the two steps every press is
// made of.

#include <benchmark/benchmark.h>

#include "scheme/edit_element.h"
#include "scheme/math_element.h"

namespace {

// Times two element operations without a form around them: a multiplication fired through links,
// and a field's text read as a number. In the first, the trigger link hands a value to product,
// whose ResultOut link passes the result to this sink, which keeps it in last.
class Sink final : public scheme::Element {
public:
    using Element::Element;
    double last = 0;
    void input(scheme::Op, scheme::Value& v, std::uint16_t) override { last = v.real; }
};

void BM_MathElementFiring(benchmark::State& state) {
    scheme::dispatch::Scope on(true);
    scheme::MathElement product("product");
    Sink sink("sink");
    product.Operand1Default = 0.34;
    product.ResultOut = scheme::EventLink{scheme::Op::PutText, &sink, 0};
    const scheme::EventLink trigger{scheme::Op::Multiply, &product, 0};
    for (auto _ : state) {
        // Made anew each pass, since elements receive the value by reference and may change it;
        // the product is 15.12 x 0.34 = 5.1408.
        scheme::Value area = scheme::Value::makeReal(15.12);
        scheme::fire(trigger, area);
    }
    benchmark::DoNotOptimize(sink.last);
}
BENCHMARK(BM_MathElementFiring);

void BM_RealModeTextValue(benchmark::State& state) {
    scheme::dispatch::Scope on(true);
    scheme::EditElement field("field", scheme::ReadMode::Real);
    field.setInitialText("0.34");
    scheme::Value v;
    for (auto _ : state) {
        field.get(scheme::Getter::TextValue, v, 0);
        benchmark::DoNotOptimize(v.real);
    }
}
BENCHMARK(BM_RealModeTextValue);

}  // namespace
