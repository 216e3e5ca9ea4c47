/*
 * Holds the one shared hooks object, built on first call.
 */
#include "sentences/SentenceHooks.h"

namespace korvan::sentences {

SentenceHooks& GlobalSentenceHooks() {
    static SentenceHooks hooks;
    return hooks;
}

}  // namespace korvan::sentences
