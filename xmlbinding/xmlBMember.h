#pragma once
// The member of an element class that a description entry stands for, reached from the base
// class the bindings' generic code holds: MemberOf<&Route::ETD>(element).

namespace korvan::xmlb {

template <class C, class T>
C MemberClass(T C::*);

// The field M of `element`, which must be of M's class.
template <auto M, class Base>
auto* MemberOf(Base& element)
{
    using C = decltype(MemberClass(M));
    return &(static_cast<C&>(element).*M);
}

}  // namespace korvan::xmlb
