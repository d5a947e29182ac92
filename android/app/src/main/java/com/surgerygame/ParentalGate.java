package com.surgerygame;

import java.util.Random;

/**
 * The grown-up check in front of every link out of the app: a multiplication written in words
 * ("What is seven times eight?"), answered on a number pad. A child who cannot read the words
 * or multiply passes by luck only: every answer has two digits, so a random two-digit entry is
 * right about once in a hundred, and a wrong answer closes the gate.
 */
public final class ParentalGate {
    /** What an answer does. */
    public enum Outcome {
        /** Nothing typed yet: the gate stays open. */
        WAITING,
        /** The right product: the link may open. */
        PASSED,
        /** A wrong product: the gate closes and the link stays shut. */
        FAILED
    }

    // Factors from three and from six up keep every product at two digits (18 to 81) and out
    // of the tables a small child may know by heart.
    private static final int LEFT_FROM = 3, RIGHT_FROM = 6, TO = 9;
    static final int MAX_DIGITS = 2;
    private static final String[] WORDS = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"
    };

    private final int left, right;
    private final StringBuilder typed = new StringBuilder(MAX_DIGITS);

    public ParentalGate(Random random) {
        left = LEFT_FROM + random.nextInt(TO - LEFT_FROM + 1);
        right = RIGHT_FROM + random.nextInt(TO - RIGHT_FROM + 1);
    }

    /** The question, the numbers spelled out so that they cannot be copied onto the pad. */
    public String question() {
        return "What is " + WORDS[left] + " times " + WORDS[right] + "?";
    }

    /** The digits typed so far. */
    public String typed() {
        return typed.toString();
    }

    /** A digit key; keys beyond the answer's two digits are not taken. */
    public void press(int digit) {
        if (digit < 0 || digit > 9) throw new IllegalArgumentException("not a digit: " + digit);
        if (typed.length() < MAX_DIGITS) typed.append((char) ('0' + digit));
    }

    /** The erase key: takes back the last digit. */
    public void erase() {
        if (typed.length() > 0) typed.setLength(typed.length() - 1);
    }

    /** The OK key. */
    public Outcome submit() {
        if (typed.length() == 0) return Outcome.WAITING;
        return Integer.parseInt(typed.toString()) == left * right ? Outcome.PASSED : Outcome.FAILED;
    }

    int answer() {
        return left * right;
    }
}
