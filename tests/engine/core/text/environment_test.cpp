/*
 * Pins how ${NAME} references are replaced from the process environment, and that text without a
 * complete reference comes back unchanged.
 */
#include "engine/core/text/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Environment, ExpandsReferences) {
    setenv("AMBRELLE_TEST_ROOT", "/opt/nq/", 1);
    // setenv stores this text as it is, so the inner reference is resolved during expansion:
    // ${AMBRELLE_TEST_NESTED} becomes ${AMBRELLE_TEST_ROOT}lib and then /opt/nq/lib.
    setenv("AMBRELLE_TEST_NESTED", "${AMBRELLE_TEST_ROOT}lib", 1);
    unsetenv("AMBRELLE_TEST_UNSET");
    EXPECT_EQ(getEnvironment(u"AMBRELLE_TEST_ROOT"), u"/opt/nq/");
    EXPECT_EQ(getEnvironment(u"AMBRELLE_TEST_UNSET"), u"");
    struct Case {
        std::u16string text, expanded;
    };
    const Case cases[] = {
        {u"${AMBRELLE_TEST_ROOT}extras/_bin/win32", u"/opt/nq/extras/_bin/win32"},
        {u"[${AMBRELLE_TEST_NESTED}]", u"[/opt/nq/lib]"},
        {u"${AMBRELLE_TEST_UNSET}x", u"x"},
        {u"a$b$$c$", u"a$b$$c$"},
        {u"${UNCLOSED", u"${UNCLOSED"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(expandEnvironment(c.text), c.expanded);
}

// A variable that names itself, directly or through another, must not expand forever: the
// repeated reference stays as it is.
TEST(Environment, SelfReferenceStops) {
    setenv("AMBRELLE_TEST_SELF", "<${AMBRELLE_TEST_SELF}>", 1);
    setenv("AMBRELLE_TEST_PING", "ping ${AMBRELLE_TEST_PONG}", 1);
    setenv("AMBRELLE_TEST_PONG", "pong ${AMBRELLE_TEST_PING}", 1);
    EXPECT_EQ(expandEnvironment(u"${AMBRELLE_TEST_SELF}"), u"<${AMBRELLE_TEST_SELF}>");
    // PING opens to "ping ${AMBRELLE_TEST_PONG}" and PONG to "pong ${AMBRELLE_TEST_PING}"; PING is
    // already being expanded there, so that last reference is left as text.
    EXPECT_EQ(expandEnvironment(u"${AMBRELLE_TEST_PING}"), u"ping pong ${AMBRELLE_TEST_PING}");
}
