import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertThrows;
import static org.junit.Assert.assertTrue;

import com.surgerygame.ParentalGate;
import com.surgerygame.ParentalGate.Outcome;

import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import org.junit.Test;

/** The grown-up check in front of the links out of the app. */
public final class ParentalGateTest {
    private static final List<String> WORDS =
            Arrays.asList("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine");
    private static final Pattern QUESTION = Pattern.compile("What is ([a-z]+) times ([a-z]+)\\?");

    /** The product a grown-up reads from the question. */
    private static int productAsked(ParentalGate gate) {
        final Matcher m = QUESTION.matcher(gate.question());
        assertTrue(gate.question(), m.matches());
        final int left = WORDS.indexOf(m.group(1)), right = WORDS.indexOf(m.group(2));
        assertTrue(gate.question() + " spells its numbers", left >= 0 && right >= 0);
        return left * right;
    }

    private static Outcome answer(ParentalGate gate, int number) {
        for (char digit : Integer.toString(number).toCharArray()) gate.press(digit - '0');
        return gate.submit();
    }

    @Test
    public void theProductOfTheSpelledOutNumbersPassesAndNoOtherAnswerDoes() {
        for (int seed = 0; seed < 200; seed++) {
            final int product = productAsked(new ParentalGate(new Random(seed)));
            assertTrue(product + " has two digits, from tables past the first ones", product >= 18 && product <= 81);
            for (int typed = 1; typed <= 99; typed++) {
                assertEquals("seed " + seed + ", typed " + typed, typed == product ? Outcome.PASSED : Outcome.FAILED,
                        answer(new ParentalGate(new Random(seed)), typed));
            }
        }
    }

    @Test
    public void thePadTakesTwoDigitsAndErasesTheLast() {
        final ParentalGate gate = new ParentalGate(new Random(7));
        assertEquals(Outcome.WAITING, gate.submit());
        gate.erase();
        assertEquals("", gate.typed());
        gate.press(4);
        gate.press(2);
        gate.press(9);
        assertEquals("42", gate.typed());
        gate.erase();
        gate.press(0);
        assertEquals("40", gate.typed());
        assertThrows(IllegalArgumentException.class, () -> gate.press(10));
        assertThrows(IllegalArgumentException.class, () -> gate.press(-1));
    }

    /** A small child taps keys at random, one to four of them with an erase now and then,
     *  and then OK: about one gate in two hundred opens (one in fifty at the very most). */
    @Test
    public void tappingAtRandomAlmostNeverPasses() {
        final Random child = new Random(2026);
        final int gates = 100_000;
        int passed = 0;
        for (int i = 0; i < gates; i++) {
            final ParentalGate gate = new ParentalGate(new Random(child.nextLong()));
            Outcome outcome = Outcome.WAITING;
            while (outcome == Outcome.WAITING) {
                final int taps = 1 + child.nextInt(4);
                for (int t = 0; t < taps; t++) {
                    if (child.nextInt(6) == 0) gate.erase();
                    else gate.press(child.nextInt(10));
                }
                outcome = gate.submit();
            }
            if (outcome == Outcome.PASSED) passed++;
        }
        assertTrue(passed + " of " + gates + " random gates passed", passed < gates / 50);
    }
}
