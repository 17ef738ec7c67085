// An offscreen target for the tests that draw under Mesa: a framebuffer with an RGBA8 colour and
// a 24-bit depth renderbuffer of the given size, bound on construction. Destruction binds the
// default framebuffer again and deletes the three objects.
#pragma once

#include <GL/glew.h>

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) {
        glGenFramebuffers(1, &framebuffer_);
        bind();
        glGenRenderbuffers(2, renderbuffers_);
        attach(renderbuffers_[0], GL_RGBA8, GL_COLOR_ATTACHMENT0, width, height);
        attach(renderbuffers_[1], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, width, height);
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

private:
    static void attach(GLuint renderbuffer, GLenum format, GLenum attachment, int width,
                       int height) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    }

    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
};
